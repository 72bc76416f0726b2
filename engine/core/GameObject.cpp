/*
 * Builds and tears down the nodes of the object tree and tells the engine what changes on them.
 * Each object owns its children and components and has its Transform from construction on. Tag
 * changes, activation changes and added components are reported only while the object is in the
 * world; before that, the calls just record state.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace revline {

GameObject::GameObject(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    // Every object has one: looked up once, not for each of a big scene's objects.
    static const auto* const transformType = TypeRegistry::instance().find("Transform");
    static ComponentClass* const transformClass = &ComponentClass::of<Transform>();
    t->type_ = transformType;
    t->class_ = transformClass;
    transform_ = t.get();
    // Added directly rather than through attach, so the Transform takes the first slot and no
    // engine initialization runs for it here.
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components, so references held by children stay valid while they go.
    children_.clear();
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    const bool was = activeInHierarchy();
    active_ = active;
    if (!inWorld_) return;
    const bool now = activeInHierarchy();
    // Under an inactive parent, was and now are both false: nothing propagates, yet the structure
    // version still moves because the flag changed.
    if (was != now) engine_->propagateActivation(*this, now);
    engine_->markStructureChanged();
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // Must precede the move below, which empties tag and overwrites the old value.
    if (inWorld_) engine_->retag(*this, tag_, tag);
    tag_ = std::move(tag);
}

bool GameObject::persistent() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    // Only the root's flag counts; one set on a child has no effect here.
    return o->persistent_;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

Component* GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    if (!raw->type_) raw->type_ = TypeRegistry::instance().findByType(typeid(*raw));
    if (!raw->class_) raw->class_ = &ComponentClass::of(typeid(*raw));
    components_.push_back(std::move(component));
    // Comes last, so the component already has its owner, type and class and is listed when the
    // engine initializes it.
    if (inWorld_) engine_->initializeNewComponent(*raw);
    return raw;
}

Component* GameObject::getComponentByTypeName(const std::string& typeName) const {
    const TypeInfo* info = TypeRegistry::instance().find(typeName);
    if (!info) return nullptr;
    for (auto& c : components_)
        if (info->isInstance(*c)) return c.get();
    return nullptr;
}

GameObject* GameObject::findChild(const std::string& n) const {
    for (auto& c : children_)
        if (c->name == n) return c.get();
    return nullptr;
}

}  // namespace revline
