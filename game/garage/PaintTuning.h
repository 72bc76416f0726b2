#pragma once
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace revline {

// Body paint and neon colour of the car being tuned. Both materials are shared, so a change shows
// on every body and neon light drawn with them.
class PaintTuning : public Component {
public:
    int CarSelected = 0;
    std::vector<std::shared_ptr<Texture>> Colors;
    // Optional, per car index: what a car never painted shows, its own colour (else Colors[0]).
    std::vector<std::shared_ptr<Texture>> StockColors;
    std::shared_ptr<Material> CarMaterial;  // paint goes to its "_MainTex"
    std::vector<std::shared_ptr<Texture>> NeonColors;
    std::shared_ptr<Material> NeonMaterial;  // neon goes to its "_ShadowTex"

    // A stored index outside its list shows entry 0; a car with no stored paint its stock colour.
    void LoadPaint();
    void SetCarSelected(int car);
    // Requests outside the lists are ignored.
    void SetPaint(int paint);
    void SetNeonPaint(int neon);
};

}  // namespace revline
