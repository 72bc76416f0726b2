#pragma once

#include "engine/core/Component.h"

namespace revline {

// Groups UI drawn on top of the 3D view; higher sortingOrder draws later (on top). Overlays such
// as the loading screen and the advert use a high order.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace revline
