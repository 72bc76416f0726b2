#pragma once
// Garage cameras: an orbit around the car on show (touch turn and pinch, right-drag pan), a
// middle-drag turner and a slow spinner.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace revline {

// Orbits its camera around `target`. One finger turns, two fingers pinch the distance, the right
// mouse button pans the point looked at; on the desktop the left button dragged away from the UI
// turns too and the wheel zooms. Rotation and distance glide towards their goals.
class CameraOrbit : public Component {
public:
    static constexpr float kPinchFactor = 0.0025f;
    static constexpr float kTurnFactor = 0.002f;
    static constexpr float kPanFactor = 0.003f;
    static constexpr const char* kCreatedTargetName = "Cam Target";

    Ref<Transform> target;
    Vec3 targetOffset{0, 0, 0};
    float distance = 5;
    float maxDistance = 20;
    float minDistance = 0.6f;
    float xSpeed = 5;
    float ySpeed = 5;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    float zoomRate = 10;
    float zoomDampening = 5;
    float mouseTurnSpeed = 0.3f;  // degrees per pixel of left-button drag
    float wheelZoom = 0.1f;  // share of the distance one wheel notch takes off

    float xDeg = 0;
    float yDeg = 0;
    float currentDistance = 0;
    float desiredDistance = 0;
    Quat currentRotation{1, 0, 0, 0};
    Quat desiredRotation{1, 0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 position{0, 0, 0};
    Vec3 FirstPosition{0, 0, 0};
    Vec3 SecondPosition{0, 0, 0};
    Vec3 delta{0, 0, 0};
    Vec3 lastOffset{0, 0, 0};

    // Takes the orbit's angles and distance from where the camera is now.
    void Init();
    void OnEnable() override { Init(); }
    void Start() override { Init(); }
    void LateUpdate() override;

    // Brings a pitch outside -360..360 back by one turn, then clamps it.
    static float clampAngle(float angle, float min, float max);
};

}  // namespace revline
