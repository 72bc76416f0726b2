/*
 * Models a node of the scene tree: each object owns its children and components through unique_ptr
 * and points back to its parent and engine with raw pointers. addComponent registers a component's
 * type and hands ownership to attach; the getComponent family then searches the owned list, the
 * parent chain or the subtree, and returns borrowed pointers.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace revline {

class Engine;

class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    std::string name;
    int layer = 0;

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Engine& engine() const { return *engine_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool isDestroying() const { return destroying_; }
    bool persistent() const;  // survives scene loads (marked on its root)

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* root();
    // Path from the scene root, "/"-separated.
    std::string path() const;

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        ComponentClass::of<T>();  // tells the engine which hooks T has
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move, since c is empty once attach has it.
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* attach(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return transform_;
        } else {
            // The first match in list order wins; getComponents gives the rest too.
            for (auto& c : components_)
                if (c->is<T>()) return componentCast<T>(c.get());
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->is<T>()) out.push_back(componentCast<T>(c.get()));
        return out;
    }
    template <class T>
    static T* componentCast(Component* c) {
        // T may be an interface that does not derive from Component. static_cast cannot reach such
        // a type, so that case needs the run-time cast, which gives null on a mismatch.
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
        else return dynamic_cast<T*>(c);
    }
    template <class T>
    T* getComponentInParent() const {
        // Starts at this object, so its own component is preferred to one on a parent.
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // Each level of the recursion repeats this test, so an inactive branch is skipped whole.
        // The search is depth first: an object before its children, and one child's subtree before
        // the next child.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // The first component whose registered type is `typeName` or derives from it.
    Component* getComponentByTypeName(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject* findChild(const std::string& name) const;

private:
    friend class Transform;
    friend class Engine;
    friend class SceneBuilder;

    Engine* engine_;
    std::string tag_ = "Untagged";
    // Starts null, and transform() dereferences it unchecked, so it must be set before that call.
    Transform* transform_ = nullptr;
    bool active_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    bool inWorld_ = false;  // part of the live hierarchy (not a staged scene being built)
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace revline
