/*
 * Shows and stores the paint and neon of the selected car. LoadPaint goes from store to materials,
 * while SetPaint and SetNeonPaint go from a choice to both material and store. The store keys are
 * built from CarSelected, so the car has to be selected before a choice is made for it.
 */
#include "game/garage/PaintTuning.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"

namespace revline {

namespace {

bool inside(int i, const std::vector<std::shared_ptr<Texture>>& list) {
    return i >= 0 && i < static_cast<int>(list.size());
}

void apply(const std::shared_ptr<Material>& material, const char* property,
           const std::vector<std::shared_ptr<Texture>>& textures, int index) {
    // An index outside the list becomes 0, and the second check then catches an empty list, where
    // the material keeps its present texture.
    if (!inside(index, textures)) index = 0;
    if (material && inside(index, textures)) material->setTexture(property, textures[index]);
}

}  // namespace

void PaintTuning::LoadPaint() {
    const std::string paintKey = keys::forCarIndex(CarSelected, keys::BodyPaintSuffix);
    // Asks whether the key exists instead of reading a default, because a stored 0 is a real
    // choice of Colors[0] and must not bring back the stock colour.
    if (!prefs().hasKey(paintKey) && inside(CarSelected, StockColors) && CarMaterial)
        CarMaterial->setTexture("_MainTex", StockColors[static_cast<std::size_t>(CarSelected)]);
    else apply(CarMaterial, "_MainTex", Colors, prefs().getInt(paintKey, 0));
    // Neon has no stock entry: a car without a stored choice gets NeonColors[0].
    apply(NeonMaterial, "_ShadowTex", NeonColors,
          prefs().getInt(keys::forCarIndex(CarSelected, keys::NeonColorSuffix), 0));
}

void PaintTuning::SetCarSelected(int car) {
    // A negative index changes nothing, neither the selection nor the materials.
    if (car < 0) return;
    CarSelected = car;
    LoadPaint();
}

void PaintTuning::SetPaint(int paint) {
    if (!inside(paint, Colors)) return;
    if (CarMaterial) CarMaterial->setTexture("_MainTex", Colors[paint]);
    // Stored even when there is no material to show it on.
    prefs().setInt(keys::forCarIndex(CarSelected, keys::BodyPaintSuffix), paint);
}

void PaintTuning::SetNeonPaint(int neon) {
    if (!inside(neon, NeonColors)) return;
    if (NeonMaterial) NeonMaterial->setTexture("_ShadowTex", NeonColors[neon]);
    prefs().setInt(keys::forCarIndex(CarSelected, keys::NeonColorSuffix), neon);
}

}  // namespace revline

using revline::PaintTuning;
REVLINE_COMPONENT(PaintTuning, field(&PaintTuning::CarSelected, "CarSelected"), field(&PaintTuning::Colors, "Colors"),
                  field(&PaintTuning::StockColors, "StockColors"), field(&PaintTuning::CarMaterial, "CarMaterial"),
                  field(&PaintTuning::NeonColors, "NeonColors"), field(&PaintTuning::NeonMaterial, "NeonMaterial"),
                  op("LoadPaint", &PaintTuning::LoadPaint), op("SetCarSelected", &PaintTuning::SetCarSelected),
                  op("SetPaint", &PaintTuning::SetPaint), op("SetNeonPaint", &PaintTuning::SetNeonPaint))
