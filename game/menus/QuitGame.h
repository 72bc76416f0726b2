#pragma once
// The Quit button: ends the game the way closing its window does.
#include "engine/core/Component.h"

namespace revline {

class QuitGame : public Component {
public:
    void Quit();
};

}  // namespace revline
