#pragma once
// What the engine knows about each C++ class of component: a dense id, the frame and contact hooks it
// overrides, and remembered answers to "is a component of this class a T?" (worked out once per
// class and T, then read from a table), so lookups by type never cast.
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace revline {

class Component;

class Collider;
struct Collision;

// The per-frame hooks one by one; the contact hooks by kind (any of Enter, Stay and Exit).
enum Hook : unsigned {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kTriggerHooks = 8,
    kCollisionHooks = 16,
    kEveryHook = 31
};

class ComponentClass {
public:
    // The class of `type`, made on first sight. A class only ever seen through a base pointer is
    // taken to override every hook; of<T>() tells the hooks T really has.
    static ComponentClass& of(const std::type_info& type);
    template <class T>
    static ComponentClass& of() {
        return known(typeid(T), hooksOf<T>());
    }
    static int count();

    int id() const { return id_; }
    unsigned hooks() const { return hooks_; }

    // True when `sample` (a component of this class) is a T; the first answer is kept for the class.
    template <class T>
    bool is(const Component& sample) const {
        const int k = kindOf<T>();
        if (static_cast<std::size_t>(k) < kinds_.size() && kinds_[std::size_t(k)] != kUnknown)
            return kinds_[std::size_t(k)] == kYes;
        if constexpr (std::is_base_of_v<T, Component>) {
            return learn(k, true);
        } else {
            const Component* p = &sample;
            return learn(k, dynamic_cast<const T*>(p) != nullptr);
        }
    }
    // The remembered answer for a kind, or -1 when it has not been worked out yet.
    int knownIs(int kind) const {
        return static_cast<std::size_t>(kind) < kinds_.size() && kinds_[std::size_t(kind)] != kUnknown
                   ? kinds_[std::size_t(kind)] == kYes
                   : -1;
    }

    // A small dense number for each type asked about with is<T>().
    template <class T>
    static int kindOf() {
        static const int kind = newKind();
        return kind;
    }

    // The hooks T overrides. An override the compiler cannot see from here (not public) counts.
    template <class T>
    static constexpr unsigned hooksOf() {
        unsigned h = 0;
        if constexpr (overrides<T>(0)) h |= kFixedUpdateHook;
        if constexpr (overrides<T>(1)) h |= kUpdateHook;
        if constexpr (overrides<T>(2)) h |= kLateUpdateHook;
        if constexpr (overridesTrigger<T>()) h |= kTriggerHooks;
        if constexpr (overridesCollision<T>()) h |= kCollisionHooks;
        return h;
    }

private:
    enum : std::int8_t { kUnknown = -1, kNo = 0, kYes = 1 };
    ComponentClass(int id, unsigned hooks) : id_(id), hooks_(hooks) {}
    static ComponentClass& known(const std::type_info& type, unsigned hooks);
    bool learn(int kind, bool answer) const;
    static int newKind();

    template <class T>
    static constexpr bool overrides(int hook) {
        using Base = void (Component::*)();
        if (hook == 0) {
            if constexpr (requires { &T::FixedUpdate; }) return !std::is_same_v<decltype(&T::FixedUpdate), Base>;
        } else if (hook == 1) {
            if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), Base>;
        } else {
            if constexpr (requires { &T::LateUpdate; }) return !std::is_same_v<decltype(&T::LateUpdate), Base>;
        }
        return true;
    }

    template <class T>
    static constexpr bool overridesTrigger() {
        using Base = void (Component::*)(Collider&);
        if constexpr (requires {
                          &T::OnTriggerEnter;
                          &T::OnTriggerStay;
                          &T::OnTriggerExit;
                      })
            return !std::is_same_v<decltype(&T::OnTriggerEnter), Base> ||
                   !std::is_same_v<decltype(&T::OnTriggerStay), Base> ||
                   !std::is_same_v<decltype(&T::OnTriggerExit), Base>;
        return true;
    }
    template <class T>
    static constexpr bool overridesCollision() {
        using Base = void (Component::*)(const Collision&);
        if constexpr (requires {
                          &T::OnCollisionEnter;
                          &T::OnCollisionStay;
                          &T::OnCollisionExit;
                      })
            return !std::is_same_v<decltype(&T::OnCollisionEnter), Base> ||
                   !std::is_same_v<decltype(&T::OnCollisionStay), Base> ||
                   !std::is_same_v<decltype(&T::OnCollisionExit), Base>;
        return true;
    }

    int id_;
    unsigned hooks_;
    mutable std::vector<std::int8_t> kinds_;
};

}  // namespace revline
