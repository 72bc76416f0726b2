/*
 * Each frame turns the held throttle, brake and steering actions into a step and a turn in the
 * character's own space, scaled by the frame time.
 */
#include "game/menus/SimpleMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Seat.h"
#include "platform/effects/Animation.h"

namespace revline {

void SimpleMove::Update() {
    const Controls in = controls();
    const float t = time().deltaTime;
    Transform& self = transform();
    Animation* animation = gameObject().getComponent<Animation>();
    // The Animation is optional: without one the character still moves and no clip is asked for.
    auto fadeTo = [animation](const char* clip) {
        if (animation) animation->CrossFade(clip);
    };
    const bool forward = in.held(Action::Throttle);
    const bool backward = in.held(Action::Brake);
    if (forward) {
        self.translate(kForward * (kWalkSpeed * t), Space::Self);
        fadeTo("Walking");
    }
    if (backward) {
        self.translate(kForward * (-kWalkSpeed * t), Space::Self);
        fadeTo("Walking");
    }
    if (in.held(Action::SteerLeft)) self.rotate(Vec3(0, -kTurnSpeed * t, 0), Space::Self);
    if (in.held(Action::SteerRight)) self.rotate(Vec3(0, kTurnSpeed * t, 0), Space::Self);
    // Throttle and brake together cancel out but still play "Walking"; turning alone stays on
    // "Idle".
    if (!forward && !backward) fadeTo("Idle");
}

}  // namespace revline

using revline::SimpleMove;
REVLINE_COMPONENT(SimpleMove)
