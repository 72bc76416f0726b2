#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace revline {

// Groups UI drawn on top of the 3D view; higher sortingOrder draws later (on top). Overlays such
// as the loading screen and the advert use a high order. A canvas with a viewport (normalised x,
// y from the bottom left, width, height, as a camera's) lays its UI out on that part of the
// screen as if it were the whole screen, at least 1280 wide and 480 high (UiLayout): one
// player's HUD on their half.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vec4 viewport{0, 0, 1, 1};
};

}  // namespace revline
