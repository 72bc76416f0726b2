#pragma once
// The engine's lists of live components (those of objects active in the hierarchy and not being
// destroyed; enabled or not): one list per class, and one per frame hook holding only the classes
// that override it. Lists change as objects are activated, deactivated and destroyed and as
// components are added, so reading them never walks the scene.
//
// Iterating is safe while the lists change: a component that leaves is blanked in place (and the
// blanks squeezed out later, when nobody iterates), one that arrives is appended; visits stop at
// the length a list had when its walk began, so nothing is visited twice in one walk.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentClass.h"

namespace revline {

class ComponentRegistry {
public:
    void add(Component& c);
    void remove(Component& c);
    void enabledChanged(Component& c);  // counts as a change of its type's set (see version)

    // Calls fn(T&) for each live T (of any class derived from T): class by class, each class's in
    // the order they became live.
    template <class T, class F>
    void each(F&& fn) const {
        Walk walk(*this);
        const KindCache& kind = classesOf<T>();
        const std::size_t classes = kind.yes.size();
        for (std::size_t k = 0; k < classes; ++k) {
            const List& list = byClass_[std::size_t(kind.yes[k])];
            const std::size_t n = list.items.size();
            for (std::size_t i = 0; i < n; ++i)
                if (Component* c = list.items[i]) fn(*static_cast<T*>(c));
        }
    }
    // The first live T, or none.
    template <class T>
    T* first() const {
        for (int id : classesOf<T>().yes)
            for (Component* c : byClass_[std::size_t(id)].items)
                if (c) return static_cast<T*>(c);
        return nullptr;
    }
    // Changes whenever a T arrives, leaves, or is enabled or disabled.
    template <class T>
    std::uint64_t version() const {
        const KindCache& kind = classesOf<T>();
        std::uint64_t v = kind.yes.size();
        for (int id : kind.yes) v += byClass_[std::size_t(id)].version;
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
    // The classes whose components are T. A class is placed (at the end, so walks under way stay
    // valid) the first time it is asked about while it has a component to ask, or knows its answer.
    struct KindCache {
        std::vector<int> yes;
        std::vector<int> open;  // not placed yet
        std::size_t seen = 0;  // how much of seen_ has been taken in
    };
    template <class T>
    const KindCache& classesOf() const {
        const auto k = static_cast<std::size_t>(ComponentClass::kindOf<T>());
        if (kinds_.size() <= k) kinds_.resize(k + 1);
        KindCache& kind = kinds_[k];
        while (kind.seen < seen_.size()) kind.open.push_back(seen_[kind.seen++]);
        if (kind.open.empty()) return kind;
        std::erase_if(kind.open, [&](int id) {
            int answer = classes_[std::size_t(id)]->knownIs(static_cast<int>(k));
            if (answer < 0)
                for (Component* c : byClass_[std::size_t(id)].items)
                    if (c) {
                        answer = c->classInfo().template is<T>(*c);
                        break;
                    }
            if (answer < 0) return false;
            if (answer == 1) kind.yes.push_back(id);
            return true;
        });
        return kind;
    }
    void put(List& list, Component& c, std::size_t slot);
    void take(List& list, Component& c, std::size_t slot, std::size_t code);
    static void squeeze(List& list, std::size_t slot);

    // By class id. A deque, so the list a walk is on stays where it is as new classes arrive.
    std::deque<List> byClass_;
    std::vector<const ComponentClass*> classes_;  // by class id
    std::vector<int> seen_;  // class ids with a list, in order of first sight
    // By kind (ComponentClass::kindOf). A deque: a walk keeps its kind's entry while a hook asks
    // about kinds not seen before, which adds entries.
    mutable std::deque<KindCache> kinds_;
    List hooks_[3];
    std::vector<std::size_t> holey_;  // lists with blanks: a hook slot, or kClassSlot + class id
    mutable int walking_ = 0;
};

}  // namespace revline
