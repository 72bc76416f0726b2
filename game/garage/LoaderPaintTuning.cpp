/*
 * Start first finds out whether the player ever chose a paint or neon for this car index, and only
 * then touches the materials. Each texture is applied separately, so a missing list or material on
 * one side does not stop the other.
 */
#include "game/garage/LoaderPaintTuning.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"

namespace revline {

namespace {

// An empty list gives null, which the callers test before using the texture.
std::shared_ptr<Texture> entry(const std::vector<std::shared_ptr<Texture>>& list, int i) {
    if (list.empty()) return nullptr;
    return list[i >= 0 && i < static_cast<int>(list.size()) ? static_cast<size_t>(i) : 0];
}

}  // namespace

void LoaderPaintTuning::Start() {
    const std::string paintKey = keys::forCarIndex(CarNumber, keys::BodyPaintSuffix);
    const std::string neonKey = keys::forCarIndex(CarNumber, keys::NeonColorSuffix);
    // Reading with a default of 0 could not tell a stored 0 from no choice, so the keys themselves
    // are tested. One key is enough: with only paint stored, the neon shows entry 0.
    const bool chosen = prefs().hasKey(paintKey) || prefs().hasKey(neonKey);
    // This comes before the early return so that a car without choices has its neon hidden.
    if (GameObject* n = Neon.get()) n->setActive(chosen);
    if (!chosen) return;
    if (auto paint = entry(Colors, prefs().getInt(paintKey, 0)); paint && CarMaterial) {
        // The tint would darken the paint: the texture alone gives the colour, as in the garage.
        CarMaterial->color = Color{1, 1, 1, CarMaterial->color.a};
        CarMaterial->setTexture("_MainTex", paint);
    }
    if (auto neon = entry(NeonColors, prefs().getInt(neonKey, 0)); neon && NeonMaterial)
        NeonMaterial->setTexture("_ShadowTex", neon);
}

}  // namespace revline

using revline::LoaderPaintTuning;
REVLINE_COMPONENT(LoaderPaintTuning, field(&LoaderPaintTuning::CarNumber, "CarNumber"),
                  field(&LoaderPaintTuning::Colors, "Colors"), field(&LoaderPaintTuning::CarMaterial, "CarMaterial"),
                  field(&LoaderPaintTuning::NeonColors, "NeonColors"),
                  field(&LoaderPaintTuning::NeonMaterial, "NeonMaterial"), field(&LoaderPaintTuning::Neon, "Neon"))
