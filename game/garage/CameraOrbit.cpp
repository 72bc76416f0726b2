/*
 * Turns, zooms and pans a camera around a target from touch or mouse input. Init takes the
 * starting angles and distance from the camera's present pose, creating a target when there is
 * none. Each LateUpdate changes the goal angles and distance, blends the actual rotation and
 * distance towards them, and derives the position last from those blended values.
 */
#include "game/garage/CameraOrbit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace revline {

namespace {

// Euler angles come back in 0..360; the orbit works with signed angles.
float signedAngle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// Mixes the components linearly, then rescales, since a mix of two different unit quaternions is
// shorter than 1 and would no longer be a pure rotation.
Quat nlerp(const Quat& from, Quat to, float t) {
    if (glm::dot(from, to) < 0.0f) to = -to;  // the short way round
    return glm::normalize(Quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                               from.z + (to.z - from.z) * t));
}

}  // namespace

// With limits -80 and 80, an angle of 370 becomes 10 and stays, while 100 is cut to 80.
float CameraOrbit::clampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void CameraOrbit::Init() {
    Transform& cam = transform();
    if (!target) {
        GameObject* made = engine().createObject(kCreatedTargetName);
        // Placed straight ahead at the configured distance, so the camera already looks at it. A
        // later Init finds this target and makes no second one.
        made->transform().setPosition(cam.position() + cam.forward() * distance);
        target.reset(&made->transform());
    }
    // Measured from the scene, so the configured distance matters only when the target is created
    // above.
    distance = glm::length(cam.position() - target->position());
    currentDistance = desiredDistance = distance;
    position = cam.position();
    rotation = currentRotation = desiredRotation = cam.rotation();
    // Signed yaw and pitch of the camera as it stands, so enabling the orbit never swings it
    // round (unsigned angles between axes would mirror a camera turned left or tilted up).
    const Vec3 e = cam.eulerAngles();
    xDeg = signedAngle(e.y);
    // A pitch read as 350 becomes -10, inside the default limits; left at 350, the next drag would
    // clamp it to 80.
    yDeg = signedAngle(e.x);
}

void CameraOrbit::LateUpdate() {
    const Input& in = input();
    const float dt = time().deltaTime;
    const auto& touches = in.touches();

    if (touches.size() == 2) {
        const Touch& t0 = touches[0];
        const Touch& t1 = touches[1];
        const float before = glm::length((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition));
        const float now = glm::length(t0.position - t1.position);
        // Fingers closing make before larger than now and move the camera away. At distance 5 with
        // zoomRate 10, closing by 40 in a 0.02 s frame adds 0.1.
        desiredDistance += (before - now) * dt * zoomRate * kPinchFactor * std::fabs(desiredDistance);
    } else if (touches.size() == 1 && touches[0].phase == TouchPhase::Moved) {
        const Vec2 d = touches[0].deltaPosition;
        // With xSpeed 5, a finger move of 100 turns the yaw by 1 degree. Yaw is left unlimited;
        // only pitch is clamped.
        xDeg += d.x * xSpeed * kTurnFactor;
        yDeg -= d.y * ySpeed * kTurnFactor;
        yDeg = clampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    } else if (touches.empty() && in.getMouseButton(0) && !in.getMouseButtonDown(0) && !in.pointerOnUi()) {
        // From the frame after the press on: by then the UI has said whether the press was its own.
        const Vec2 d = in.mouseDelta();
        xDeg += d.x * mouseTurnSpeed;
        yDeg -= d.y * mouseTurnSpeed;
        yDeg = clampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    }
    if (const float wheel = in.scrollDelta(); wheel != 0.0f && touches.empty())
        desiredDistance -= wheel * wheelZoom * std::fabs(desiredDistance);

    Transform& cam = transform();
    // Capped at 1 so a long frame lands on the goal instead of overshooting; at zoomDampening 5 a
    // 0.02 s frame covers a tenth of the gap.
    const float blend = std::clamp(dt * zoomDampening, 0.0f, 1.0f);
    desiredRotation = quatFromEuler(Vec3(yDeg, xDeg, 0));
    currentRotation = cam.rotation();
    rotation = nlerp(currentRotation, desiredRotation, blend);
    cam.setRotation(rotation);

    if (in.getMouseButtonDown(1)) {
        FirstPosition = Vec3(in.mousePosition(), 0);
        // The offset at the press is the base for the whole drag, so the pan is recomputed from
        // the total movement rather than added up per frame.
        lastOffset = targetOffset;
    }
    if (in.getMouseButton(1)) {
        SecondPosition = Vec3(in.mousePosition(), 0);
        delta = SecondPosition - FirstPosition;
        targetOffset = lastOffset + cam.right() * delta.x * kPanFactor + cam.up() * delta.y * kPanFactor;
    }

    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    currentDistance += (desiredDistance - currentDistance) * blend;

    // A target removed since Init leaves the camera where it is.
    if (!target) return;
    // Uses the blended rotation already given to the camera, so the point it looks at stays
    // centred during a glide.
    position = target->position() - (rotation * kForward) * currentDistance - targetOffset;
    cam.setPosition(position);
}

}  // namespace revline

using revline::CameraOrbit;
REVLINE_COMPONENT(CameraOrbit, field(&CameraOrbit::target, "target"), field(&CameraOrbit::targetOffset, "targetOffset"),
                  field(&CameraOrbit::distance, "distance"), field(&CameraOrbit::maxDistance, "maxDistance"),
                  field(&CameraOrbit::minDistance, "minDistance"), field(&CameraOrbit::xSpeed, "xSpeed"),
                  field(&CameraOrbit::ySpeed, "ySpeed"), field(&CameraOrbit::yMinLimit, "yMinLimit"),
                  field(&CameraOrbit::yMaxLimit, "yMaxLimit"), field(&CameraOrbit::zoomRate, "zoomRate"),
                  field(&CameraOrbit::zoomDampening, "zoomDampening"),
                  field(&CameraOrbit::mouseTurnSpeed, "mouseTurnSpeed"), field(&CameraOrbit::wheelZoom, "wheelZoom"),
                  field(&CameraOrbit::xDeg, "xDeg"), field(&CameraOrbit::yDeg, "yDeg"),
                  field(&CameraOrbit::currentDistance, "currentDistance"),
                  field(&CameraOrbit::desiredDistance, "desiredDistance"),
                  field(&CameraOrbit::currentRotation, "currentRotation"),
                  field(&CameraOrbit::desiredRotation, "desiredRotation"), field(&CameraOrbit::rotation, "rotation"),
                  field(&CameraOrbit::position, "position"), field(&CameraOrbit::FirstPosition, "FirstPosition"),
                  field(&CameraOrbit::SecondPosition, "SecondPosition"), field(&CameraOrbit::delta, "delta"),
                  field(&CameraOrbit::lastOffset, "lastOffset"), op("Init", &CameraOrbit::Init))
