#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace revline {

enum class Space { Self, World };

class Transform;

// Why a watcher is told about a transform.
enum class TransformChange {
    Pose,  // its world pose may differ (its own local pose or an ancestor's changed)
    Turn,  // only its own rotation changed: its world position and scale are as they were
    Parent,  // it or an ancestor moved to another parent
    Gone,  // the transform is being destroyed; forget it
};

// Gets told when a watched transform's world pose goes stale. A transform tells its watchers once
// per change: after that it stays stale, and quiet, until someone reads its world pose again (a
// `Turn` is followed by a `Pose` if more than its rotation changes before then). A watcher removes
// itself before it goes.
class TransformWatcher {
public:
    // `key` is what the watcher gave addWatcher, so it can find its own record without a look-up.
    virtual void transformChanged(Transform& t, TransformChange change, std::uint32_t key) = 0;

protected:
    ~TransformWatcher() = default;
};

// Position, rotation and scale of an object relative to its parent. Every GameObject has exactly
// one, created with it; the hierarchy itself (children in order) lives on the GameObject.
// The world pose is cached: a change to the local pose marks this transform and everything below
// it stale, and the world pose is worked out again the next time it is read.
class Transform : public Component {
public:
    ~Transform() override;

    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    void setLocalPose(const Vec3& p, const Quat& q);

    Transform* parent() const;
    int childCount() const;
    Transform* child(int i) const;
    Transform* find(const std::string& path) const;  // "a/b" below this transform
    Transform* root();

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    void setPositionAndRotation(const Vec3& world, const Quat& worldRotation);
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& d) { setLocalRotation(quatFromEuler(d)); }
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& d) { setRotation(quatFromEuler(d)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const Quat& turn, Space space = Space::Self);
    void rotateAround(const Vec3& axis, float degrees, Space space = Space::Self);
    void lookAt(const Vec3& worldPoint, const Vec3& worldUp = kUp);

    glm::mat4 localMatrix() const;
    const glm::mat4& worldMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;

    // Moves this object under `parent` (nullptr: to the scene root). With worldPositionStays the
    // world pose is kept, otherwise the local pose is.
    void setParent(Transform* parent, bool worldPositionStays = true);

    // True while the cached world pose is out of date (read it to bring it up to date).
    bool worldStale() const { return stale_; }
    // Watchers are told of changes to this transform's world pose (see TransformWatcher). Adding
    // a watcher again changes its key.
    void addWatcher(TransformWatcher* w, std::uint32_t key = 0);
    void removeWatcher(TransformWatcher* w);

private:
    // The engine and the scene builder call this after attaching the object somewhere new.
    friend class Engine;
    friend class SceneBuilder;
    void parentChanged() { tellSubtree(TransformChange::Parent); }

    struct World {
        glm::mat4 matrix{1};
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
    };
    const World& world() const;
    void poseChanged();
    void turned();
    void tellSubtree(TransformChange change);

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable World world_;
    mutable bool stale_ = true;  // stale implies every descendant is stale too
    mutable bool matrixStale_ = true;  // the matrix is worked out only when asked for; stale_ implies it
    mutable bool toldTurn_ = false;  // stale, and watchers were told only of a turn
    struct Watch {
        TransformWatcher* watcher;
        std::uint32_t key;
    };
    std::vector<Watch> watchers_;
};

}  // namespace revline
