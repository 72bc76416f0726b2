#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace revline {

class VehiclePhysicsKit;

// P freezes the physics-kit vehicle where it is; the next press lets it go with the velocities it
// had. The key is read each frame, the change happens at the next physics step.
class PauseVehicle : public Component {
public:
    bool pause = false;
    KeyCode key{"p"};
    bool m_pausedState = false;
    Vec3 m_velocity{0, 0, 0};
    Vec3 m_angularVelocity{0, 0, 0};

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    Ref<VehiclePhysicsKit> vehicle_;
    // The kit lets a vehicle go from rest once its paused flag clears, which may come in the step
    // after the release; the velocities are handed back again then.
    bool releasing_ = false;
};

}  // namespace revline
