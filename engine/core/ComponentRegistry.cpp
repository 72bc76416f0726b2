/*
 * Keeps each component's position in every list inside the component itself, in slots_, so add and
 * remove go straight to an entry without searching. Leaving blanks the entry, and compact later
 * closes the gaps and rewrites the positions. A slot below 0 means not listed, which turns a
 * repeated add or remove into a no-op.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace revline {

void ComponentRegistry::put(List& list, Component& c, std::size_t slot) {
    c.slots_[slot] = static_cast<int>(list.items.size());
    list.items.push_back(&c);
    ++list.version;
}

void ComponentRegistry::take(List& list, Component& c, std::size_t slot, std::size_t code) {
    int& at = c.slots_[slot];
    if (at < 0) return;
    list.items[std::size_t(at)] = nullptr;
    at = -1;
    ++list.version;
    // Only the first hole records the list, so compact squeezes it once. Code 1 is the second hook
    // list, code 5 the list of class id 2.
    if (list.holes++ == 0) holey_.push_back(code);
}

void ComponentRegistry::add(Component& c) {
    if (c.slots_[kClassSlot] >= 0) return;
    const ComponentClass& cls = c.classInfo();
    const std::size_t id = std::size_t(cls.id());
    if (byClass_.size() <= id) {
        byClass_.resize(id + 1);
        classes_.resize(id + 1, nullptr);
    }
    if (!classes_[id]) {
        classes_[id] = &cls;
        seen_.push_back(static_cast<int>(id));
    }
    put(byClass_[id], c, kClassSlot);
    for (Hook h : {kFixedUpdateHook, kUpdateHook, kLateUpdateHook})
        if (cls.hooks() & h) put(hooks_[slotOf(h)], c, slotOf(h));
}

void ComponentRegistry::remove(Component& c) {
    if (c.slots_[kClassSlot] < 0) return;
    const std::size_t id = std::size_t(c.classInfo().id());
    take(byClass_[id], c, kClassSlot, kClassSlot + id);
    for (std::size_t h = 0; h < 3; ++h) take(hooks_[h], c, h, h);
}

void ComponentRegistry::enabledChanged(Component& c) {
    if (c.slots_[kClassSlot] >= 0) ++byClass_[std::size_t(c.classInfo().id())].version;
}

void ComponentRegistry::squeeze(List& list, std::size_t slot) {
    std::size_t out = 0;
    for (Component* c : list.items) {
        if (!c) continue;
        c->slots_[slot] = static_cast<int>(out);
        // out never passes the read position, so this overwrites only entries already read.
        list.items[out++] = c;
    }
    list.items.resize(out);
    list.holes = 0;
}

void ComponentRegistry::compact() {
    if (walking_ > 0 || holey_.empty()) return;
    for (std::size_t code : holey_) {
        if (code < kClassSlot) squeeze(hooks_[code], code);
        else squeeze(byClass_[code - kClassSlot], kClassSlot);
    }
    holey_.clear();
}

}  // namespace revline
