#include "engine/input/PlayerSeat.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace revline {

std::size_t PlayerSeat::of(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent())
        if (const auto* mark = at->getComponent<PlayerSeat>())
            return static_cast<std::size_t>(std::max(mark->player, 1) - 1);
    return 0;
}

}  // namespace revline

using revline::PlayerSeat;
REVLINE_COMPONENT(PlayerSeat, field(&PlayerSeat::player, "player").within(1, 2))
