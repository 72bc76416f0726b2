#pragma once
// The engine's lists of live components (those of objects active in the hierarchy and not being
// destroyed; enabled or not): one list per class, and one per frame hook holding only the classes
// that override it. Lists change as objects are activated, deactivated and destroyed and as
// components are added, so reading them never walks the scene.
//
// Iterating is safe while the lists change: a component that leaves is blanked in place (and the
// blanks squeezed out later, when nobody iterates), one that arrives is appended; visits stop at
// the length a list had when its walk began, so nothing is visited twice in one walk.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentClass.h"

namespace revline {

class ComponentRegistry {
public:
    void add(Component& c);
    void remove(Component& c);
    void enabledChanged(Component& c);  // counts as a change of its type's set (see version)

    // Calls fn(T&) for each live T (of any class derived from T): class by class, each in the
    // order its components became live.
    template <class T, class F>
    void each(F&& fn) const {
        Walk walk(*this);
        for (std::size_t s = 0; s < seen_.size(); ++s) {
            const List& list = byClass_[std::size_t(seen_[s])];
            if (!ofKind<T>(list)) continue;
            const std::size_t n = list.items.size();
            for (std::size_t i = 0; i < n; ++i)
                if (Component* c = list.items[i]) fn(*static_cast<T*>(c));
        }
    }
    // The first live T, or none.
    template <class T>
    T* first() const {
        for (int id : seen_) {
            const List& list = byClass_[std::size_t(id)];
            if (!ofKind<T>(list)) continue;
            for (Component* c : list.items)
                if (c) return static_cast<T*>(c);
        }
        return nullptr;
    }
    // Changes whenever a T arrives, leaves, or is enabled or disabled.
    template <class T>
    std::uint64_t version() const {
        std::uint64_t v = seen_.size();
        for (int id : seen_) {
            const List& list = byClass_[std::size_t(id)];
            const int known = classes_[std::size_t(id)]->knownIs(ComponentClass::kindOf<T>());
            if (known == 1 || (known < 0 && ofKind<T>(list))) v += list.version;
        }
        return v;
    }

    // Calls fn(Component&) for each live component whose class overrides `hook`.
    template <class F>
    void eachWithHook(Hook hook, F&& fn) const {
        Walk walk(*this);
        const List& list = hooks_[slotOf(hook)];
        const std::size_t n = list.items.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Component* c = list.items[i]) fn(*c);
    }

    // Squeezes out the blanks; does nothing while a walk is under way.
    void compact();

private:
    struct List {
        std::vector<Component*> items;
        std::size_t holes = 0;
        std::uint64_t version = 0;
    };
    struct Walk {
        explicit Walk(const ComponentRegistry& r) : r(r) { ++r.walking_; }
        ~Walk() { --r.walking_; }
        const ComponentRegistry& r;
    };
    static std::size_t slotOf(Hook h) { return h == kFixedUpdateHook ? 0 : h == kUpdateHook ? 1 : 2; }
    static constexpr std::size_t kClassSlot = 3;  // Component::slots_: three hook lists, then its class list
    template <class T>
    bool ofKind(const List& list) const {
        for (Component* c : list.items)
            if (c) return c->classInfo().template is<T>(*c);
        return false;
    }
    void put(List& list, Component& c, std::size_t slot);
    void take(List& list, Component& c, std::size_t slot, std::size_t code);
    static void squeeze(List& list, std::size_t slot);

    std::vector<List> byClass_;                   // by class id
    std::vector<const ComponentClass*> classes_;  // by class id
    std::vector<int> seen_;                       // class ids with a list, in order of first sight
    List hooks_[3];
    std::vector<std::size_t> holey_;  // lists with blanks: a hook slot, or kClassSlot + class id
    mutable int walking_ = 0;
};

}  // namespace revline
