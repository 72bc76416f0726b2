/*
 * Keeps an object's pose relative to its parent and works out the world pose only when it is read.
 * Local setters store their values and mark this transform and those below it stale, telling
 * watchers on the way down; world() later climbs through the stale ancestors and fills the caches
 * on its way back. World-space setters convert into the parent's space and go through the local
 * ones, so the marking is done in one place. Parents and children are read from the GameObject,
 * and setParent() moves ownership between its lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace revline {

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::child(int i) const {
    auto& ch = gameObject().children();
    if (i < 0 || i >= static_cast<int>(ch.size())) return nullptr;
    return &ch[i]->transform();
}

// An empty path gives this transform itself, since getline() then yields no part. The first name
// not found ends the search with nullptr.
Transform* Transform::find(const std::string& path) const {
    const GameObject* cur = &gameObject();
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        cur = cur->findChild(part);
        if (!cur) return nullptr;
    }
    return const_cast<Transform*>(&cur->transform());
}

Transform* Transform::root() { return &gameObject().root()->transform(); }

Transform::~Transform() {
    // Moved out first, so a watcher that calls removeWatcher() from its callback does not change
    // the vector being walked.
    const std::vector<Watch> watchers = std::move(watchers_);
    for (const Watch& w : watchers) w.watcher->transformChanged(*this, TransformChange::Gone, w.key);
}

void Transform::addWatcher(TransformWatcher* w, std::uint32_t key) {
    world();  // a stale transform tells nobody until it is read again
    for (Watch& existing : watchers_)
        if (existing.watcher == w) {
            existing.key = key;
            return;
        }
    watchers_.push_back({w, key});
}

void Transform::removeWatcher(TransformWatcher* w) {
    std::erase_if(watchers_, [w](const Watch& x) { return x.watcher == w; });
}

// A Parent change goes down the whole subtree even where it is already stale, because watchers
// have to hear of the move itself; only Pose may stop early.
void Transform::tellSubtree(TransformChange change) {
    // Stale implies a stale subtree whose watchers were told: a pose change stops there, unless
    // they heard of a turn only.
    if (change == TransformChange::Pose && stale_ && !toldTurn_) return;
    stale_ = true;
    toldTurn_ = false;
    // The list is walked in place, so a callback must not add or remove watchers on this
    // transform.
    for (const Watch& w : watchers_) w.watcher->transformChanged(*this, change, w.key);
    for (auto& child : gameObject().children()) child->transform().tellSubtree(change);
}

void Transform::poseChanged() { tellSubtree(TransformChange::Pose); }

void Transform::turned() {
    if (stale_) return;  // told already, and the subtree is stale
    stale_ = true;
    toldTurn_ = true;
    for (const Watch& w : watchers_) w.watcher->transformChanged(*this, TransformChange::Turn, w.key);
    // Children get Pose, not Turn, because turning the parent swings their positions round it. If
    // this transform then moves, toldTurn_ lets tellSubtree() tell its watchers Pose, and the walk
    // stops at the children, which are still stale.
    for (auto& child : gameObject().children()) child->transform().tellSubtree(TransformChange::Pose);
}

void Transform::setLocalPosition(const Vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    poseChanged();
}

void Transform::setLocalRotation(const Quat& q) {
    if (q == localRotation_) return;
    localRotation_ = q;
    turned();
}

void Transform::setLocalScale(const Vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    poseChanged();
}

// Both values change before the one notice goes out, so no watcher sees the new position with the
// old rotation. The notice is Pose even when only the rotation differs.
void Transform::setLocalPose(const Vec3& p, const Quat& q) {
    if (p == localPosition_ && q == localRotation_) return;
    localPosition_ = p;
    localRotation_ = q;
    poseChanged();
}

// A point is scaled first, then turned, then moved: with position (5,0,0), scale 2 and no
// rotation, (1,0,0) becomes (7,0,0).
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

const Transform::World& Transform::world() const {
    if (!stale_) return world_;
    if (const Transform* p = parent()) {
        const World& above = p->world();
        // The position needs the parent's full matrix, scale included. The scales are multiplied
        // per axis without regard to rotation, so the result is approximate when a turned child
        // sits under an unevenly scaled parent.
        world_.position = Vec3(p->worldMatrix() * glm::vec4(localPosition_, 1));
        world_.rotation = above.rotation * localRotation_;
        world_.scale = above.scale * localScale_;
    } else {
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    stale_ = false;
    toldTurn_ = false;
    matrixStale_ = true;
    return world_;
}

const glm::mat4& Transform::worldMatrix() const {
    // Must come first: it may set matrixStale_, which is tested next.
    world();
    if (matrixStale_) {
        const Transform* p = parent();
        world_.matrix = p ? p->worldMatrix() * localMatrix() : localMatrix();
        matrixStale_ = false;
    }
    return world_.matrix;
}
Vec3 Transform::position() const { return world().position; }
Quat Transform::rotation() const { return world().rotation; }
Vec3 Transform::lossyScale() const { return world().scale; }

void Transform::setPosition(const Vec3& world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(const Quat& world) {
    const Transform* p = parent();
    // World is parent times local, so local is inverse(parent) times world. Normalizing keeps
    // rounding errors from building up over repeated turns.
    setLocalRotation(glm::normalize(p ? glm::inverse(p->rotation()) * world : world));
}

void Transform::setPositionAndRotation(const Vec3& world, const Quat& worldRotation) {
    const Transform* p = parent();
    if (!p) {
        setLocalPose(world, glm::normalize(worldRotation));
        return;
    }
    // One setLocalPose() gives watchers one Pose; setRotation() and then setPosition() could tell
    // them Turn and then Pose.
    setLocalPose(p->inverseTransformPoint(world), glm::normalize(glm::inverse(p->rotation()) * worldRotation));
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(worldMatrix() * glm::vec4(local, 1)); }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1));
}

void Transform::translate(const Vec3& delta, Space space) {
    if (space == Space::Self) {
        // The offset is turned but not scaled, so a delta of length 1 moves one world unit even in
        // a scaled object.
        setPosition(position() + rotation() * delta);
    } else {
        setPosition(position() + delta);
    }
}

void Transform::rotate(const Vec3& euler, Space space) { rotate(quatFromEuler(euler), space); }

void Transform::rotate(const Quat& q, Space space) {
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the World branch puts q on
        // the left, which turns about the world's axes.
        setLocalRotation(glm::normalize(localRotation_ * q));
    } else {
        setRotation(glm::normalize(q * rotation()));
    }
}

void Transform::rotateAround(const Vec3& axis, float degrees, Space space) {
    rotate(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)), space);
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    setRotation(lookRotation(worldPoint - position(), worldUp));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    GameObject* oldParent = self.parent();
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (oldParent == target) return;
    for (GameObject* p = target; p; p = p->parent())
        if (p == &self) return;  // would make a cycle

    // Read before the move, while the old parent still defines the world pose.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const bool wasActive = self.activeInHierarchy();

    Engine& engine = self.engine();
    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == &self) {
                // Moved out before erase(), which would otherwise destroy the object with its
                // entry. It becomes the last child of its new parent.
                owned = std::move(*it);
                list.erase(it);
                return;
            }
    };
    if (oldParent) {
        take(oldParent->children_);
    } else {
        take(engine.mutableRoots());
    }
    if (!owned) return;
    self.parent_ = target;
    if (target) {
        target->children_.push_back(std::move(owned));
    } else {
        engine.mutableRoots().push_back(std::move(owned));
    }
    // Marks the subtree stale before the pose is put back against the new parent. The local scale
    // is not adjusted, so the world scale may change.
    parentChanged();
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
    }
    engine.markStructureChanged();
    const bool nowActive = self.activeInHierarchy();
    if (self.inWorld_ && wasActive != nowActive) engine.propagateActivation(self, nowActive);
}

}  // namespace revline

using revline::Transform;
REVLINE_COMPONENT(Transform)
