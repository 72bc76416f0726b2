#include "app/UiCommands.h"

#include "app/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiFocusSystem.h"

namespace revline {
namespace {

std::string pathOf(const GameObject& o) { return o.parent() ? pathOf(*o.parent()) + "/" + o.name : o.name; }

}  // namespace

void installUiCommands(Runner& runner) {
    runner.addCommand("expect-focus", 1, 1, [&runner](const std::vector<std::string>& a) {
        const auto* focus = runner.engine().system<UiFocusSystem>();
        if (!focus) return CommandResult::error("no user interface input installed");
        const Component* widget = focus->focused();
        const std::string found = widget ? pathOf(widget->gameObject()) : "none";
        if (a[0] == "none")
            return widget ? CommandResult::fail("expected no focus, found " + found) : CommandResult::passed();
        const GameObject* wanted = runner.engine().findPath(a[0]);
        if (!wanted) return CommandResult::error("no object at \"" + a[0] + "\"");
        if (!widget || &widget->gameObject() != wanted)
            return CommandResult::fail("expected the focus on " + a[0] + ", found " + found);
        return CommandResult::passed();
    });
}

}  // namespace revline
