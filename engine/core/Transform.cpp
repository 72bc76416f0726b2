#include "engine/core/Transform.h"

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

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::worldMatrix() const {
    const Transform* p = parent();
    return p ? p->worldMatrix() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(const Vec3& world) {
    const Transform* p = parent();
    localPosition = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const Quat& world) {
    const Transform* p = parent();
    localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale : localScale;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(worldMatrix() * glm::vec4(local, 1));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1));
}

void Transform::translate(const Vec3& delta, Space space) {
    if (space == Space::Self) {
        setPosition(position() + rotation() * delta);
    } else {
        setPosition(position() + delta);
    }
}

void Transform::rotate(const Vec3& euler, Space space) {
    const Quat q = quatFromEuler(euler);
    if (space == Space::Self) {
        localRotation = glm::normalize(localRotation * q);
    } else {
        setRotation(glm::normalize(q * rotation()));
    }
}

void Transform::rotateAround(const Vec3& axis, float degrees, Space space) {
    const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) {
        localRotation = glm::normalize(localRotation * q);
    } else {
        setRotation(glm::normalize(q * rotation()));
    }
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

    const Vec3 wp = position();
    const Quat wr = rotation();
    const bool wasActive = self.activeInHierarchy();

    Engine& engine = self.engine();
    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == &self) {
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
