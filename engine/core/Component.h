#pragma once
#include <string>
#include <vector>

#include "engine/core/ComponentClass.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace revline {

class Controls;

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;
class Log;
class PrefsStore;
class Input;
struct Time;
struct TypeInfo;

// A behaviour attached to a GameObject. All hooks are optional.
//
// Lifecycle guarantees:
//  - Awake: once, when the object is active in the hierarchy for the first time (scene load,
//    instantiation or activation). Siblings may not be awake yet.
//  - OnEnable / OnDisable: each time the component becomes enabled-and-active / stops being so.
//  - Start: once, before the component's first Update (or FixedUpdate); every component of a loaded
//    scene is awake by then.
//  - OnDestroy: once, when the object is removed (end of frame, or scene unload).
// Frame order: input -> fixed steps (FixedUpdate, physics, trigger/collision callbacks) -> Update ->
// coroutines -> LateUpdate -> render -> end of frame (destroyed objects removed, scene load).
// Objects marked for destruction receive no further callbacks.
class Component : public Object {
public:
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    Log& log() const;
    PrefsStore& prefs() const;
    Input& input() const;
    // The actions of the player this belongs to (engine/input/PlayerSeat.h), else the first's.
    Controls controls() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The registered type of this component (set when created through the registry).
    const TypeInfo* typeInfo() const { return type_; }
    // The engine's record of this component's C++ class (set when it is attached).
    const ComponentClass& classInfo() const { return *class_; }
    // Whether this is a T (or derives from one), answered from the class's table.
    template <class T>
    bool is() const {
        return class_->is<T>(*this);
    }

    // Starts a timed sequence; it runs to its first wait at once.
    void startCoroutine(Coroutine c);
    void stopAllCoroutines();
    WaitUntil waitSeconds(float seconds) const;
    WaitFrame nextFrame() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentRegistry;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    const ComponentClass* class_ = nullptr;
    int slots_[4] = {-1, -1, -1, -1};  // places in the engine's lists (ComponentRegistry)
    bool listedForCoroutines_ = false;
    bool failing_ = false;  // being disabled after a hook threw
    bool startQueued_ = false;  // in the engine's list of those to start
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and OnDisable not yet
    std::vector<Coroutine> coroutines_;
};

}  // namespace revline
