#pragma once

#include "engine/core/Component.h"

namespace revline {

// Where the player hears from (the first live and enabled one); without one, the camera drawn on
// top of the screen.
class AudioListener : public Component {};

}  // namespace revline
