/*
 * Holds the one table of component classes, filled as types are first asked about, and hands out
 * the dense numbers that index classes and kinds. Records are not removed, so references to them
 * stay valid while the table lives.
 */
#include "engine/core/ComponentClass.h"

#include <map>
#include <memory>
#include <typeindex>

namespace revline {

namespace {
struct Classes {
    std::map<std::type_index, std::unique_ptr<ComponentClass>> byType;
    int kinds = 0;
};
Classes& classes() {
    static Classes c;
    return c;
}
}  // namespace

ComponentClass& ComponentClass::of(const std::type_info& type) {
    auto& table = classes().byType;
    auto it = table.find(type);
    if (it != table.end()) return *it->second;
    // The table's size before the insert is the next free id: 0, 1, 2 and so on.
    auto made = std::unique_ptr<ComponentClass>(new ComponentClass(static_cast<int>(table.size()), kEveryHook));
    return *table.emplace(type, std::move(made)).first->second;
}

ComponentClass& ComponentClass::known(const std::type_info& type, unsigned hooks) {
    ComponentClass& c = of(type);
    c.hooks_ = hooks;
    return c;
}

int ComponentClass::count() { return static_cast<int>(classes().byType.size()); }

int ComponentClass::newKind() { return classes().kinds++; }

bool ComponentClass::learn(int kind, bool answer) const {
    // Skipped kinds stay unknown: learning kind 5 with two entries grows the list to six, with 2
    // to 4 still to be worked out.
    if (kinds_.size() <= static_cast<std::size_t>(kind)) kinds_.resize(std::size_t(kind) + 1, kUnknown);
    kinds_[std::size_t(kind)] = answer ? kYes : kNo;
    return answer;
}

}  // namespace revline
