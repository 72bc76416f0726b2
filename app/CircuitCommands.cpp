#include "app/CircuitCommands.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "app/Runner.h"
#include "app/ScriptArgs.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "game/driving/Circuit.h"
#include "game/driving/CircuitPath.h"

namespace revline {

void installCircuitCommands(Runner& runner) {
    using R = CommandResult;
    // place-on-circuit PATH SHARE [ACROSS [TURN]]: the object (and its body, stopped) on the centre
    // line SHARE of a lap on from the start line (ACROSS metres to the right of it), half a metre
    // up, facing the way the lap runs (turned TURN degrees clockwise from it).
    runner.addCommand("place-on-circuit", 2, 4, [&runner](const std::vector<std::string>& a) -> R {
        double share = 0, across = 0, turn = 0;
        if (!parseNumber(a[1], share) || (a.size() >= 3 && !parseNumber(a[2], across)) ||
            (a.size() == 4 && !parseNumber(a[3], turn)))
            return R::error("place-on-circuit PATH SHARE [ACROSS [TURN]]");
        GameObject* o = runner.engine().findPath(a[0]);
        if (!o) return R::error("no object at \"" + a[0] + "\"");
        Circuit* circuit = Circuit::find(runner.engine());
        if (!circuit || circuit->path().empty()) return R::error("this scene has no circuit");
        const CircuitPath& path = circuit->path();
        const CircuitPath::Sample s = path.at(static_cast<float>(share) * path.length());
        const Vec3 at = s.centre + s.right * static_cast<float>(across) + Vec3(0, 0.5f, 0);
        const float heading = glm::degrees(std::atan2(s.direction.x, s.direction.z));
        runner.engine().teleport(*o, at, quatFromEuler(Vec3(0, heading + static_cast<float>(turn), 0)));
        return R::ok();
    });
}

}  // namespace revline
