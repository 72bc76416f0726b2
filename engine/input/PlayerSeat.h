#pragma once

#include <cstddef>

#include "engine/core/Component.h"

namespace revline {

class GameObject;

// Marks what belongs to one player (their car, their view): the components on it and below it
// read that player's seat. Without one anywhere above, a component reads the first player's.
class PlayerSeat : public Component {
public:
    int player = 1;  // 1-based, as players are named ("Player2Car")

    // The seat index (0-based) of an object: its own or its nearest ancestor's mark, else 0.
    static std::size_t of(const GameObject& object);
};

}  // namespace revline
