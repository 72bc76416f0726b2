#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace revline {

class Transform;

// The driving view: rides at `offset` in the car's frame, looking at `lookAt` in the car's frame.
// With a `mount` named, a child of the car by that name (a spot each car chooses for itself, such
// as above its bonnet) gives the offset instead, where the car has one.
// `damping` (per second, 0 = rigid) smooths the ride; the heading follows at the same rate.
// Without a target it looks for the car tagged "Player" every frame until one turns up.
class FollowCamera : public Component {
public:
    Ref<Transform> target;
    Vec3 offset{0, 2.6f, -6.5f};
    Vec3 lookAt{0, 1.2f, 4};
    float damping = 6;
    std::string mount;

    void LateUpdate() override;

    // A move of the car farther than this in one frame is a teleport: the view goes with it at once.
    static constexpr float kJump = 20.0f;

private:
    bool placed_ = false;
    Vec3 lastBase_{0, 0, 0};
};

}  // namespace revline
