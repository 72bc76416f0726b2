#pragma once
#include "engine/core/Component.h"

namespace revline {

// A marker some scene objects carry; it has no fields and does nothing.
class GlobalCollection : public Component {};

}  // namespace revline
