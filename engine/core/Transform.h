#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace revline {

enum class Space { Self, World };

// Position, rotation and scale of an object relative to its parent. Every GameObject has exactly
// one, created with it; the hierarchy itself (children in order) lives on the GameObject.
class Transform : public Component {
public:
    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    Transform* parent() const;
    int childCount() const;
    Transform* child(int i) const;
    Transform* find(const std::string& path) const;  // "a/b" below this transform
    Transform* root();

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation); }
    void setLocalEulerAngles(const Vec3& d) { localRotation = quatFromEuler(d); }
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& d) { setRotation(quatFromEuler(d)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const Vec3& axis, float degrees, Space space = Space::Self);
    void lookAt(const Vec3& worldPoint, const Vec3& worldUp = kUp);

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;

    // Moves this object under `parent` (nullptr: to the scene root). With worldPositionStays the
    // world pose is kept, otherwise the local pose is.
    void setParent(Transform* parent, bool worldPositionStays = true);
};

}  // namespace revline
