/*
 * Gives headless runs a display size and checks which control has the keyboard focus. The size
 * goes into the engine's shared DisplayArea, while the focus is read from the UiFocusSystem,
 * without which expect-focus is an error. A wrong path is also an error, so it cannot pass for a
 * focus mismatch.
 */
#include "app/UiCommands.h"

#include <cstdlib>

#include "app/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/settings/WindowSizes.h"
#include "engine/ui/UiFocusSystem.h"

namespace revline {
namespace {

// Recurses up to the root, so Play under Menu under Canvas gives Canvas/Menu/Play.
std::string pathOf(const GameObject& o) { return o.parent() ? pathOf(*o.parent()) + "/" + o.name : o.name; }

}  // namespace

void installUiCommands(Runner& runner) {
    // A display for headless runs, which have none: the settings offer the window sizes that fit it.
    runner.addCommand("display", 2, 2, [&runner](const std::vector<std::string>& a) {
        int size[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            char* end = nullptr;
            const long v = std::strtol(a[static_cast<std::size_t>(i)].c_str(), &end, 10);
            // strtol stops at the first character it cannot use, so the whole text must be
            // consumed: 800px is refused. Empty text needs its own test because there the end
            // pointer is already at the terminator.
            if (a[static_cast<std::size_t>(i)].empty() || *end != '\0' || v < 1 || v > 65535)
                return CommandResult::error("display WIDTH HEIGHT (pixels)");
            size[i] = static_cast<int>(v);
        }
        runner.engine().shared<DisplayArea>().usable = {size[0], size[1]};
        return CommandResult::ok();
    });
    runner.addCommand("expect-focus", 1, 1, [&runner](const std::vector<std::string>& a) {
        const auto* focus = runner.engine().system<UiFocusSystem>();
        if (!focus) return CommandResult::error("no user interface input installed");
        const Component* widget = focus->focused();
        const std::string found = widget ? pathOf(widget->gameObject()) : "none";
        // The word none is taken before any path lookup.
        if (a[0] == "none")
            return widget ? CommandResult::fail("expected no focus, found " + found) : CommandResult::passed();
        const GameObject* wanted = runner.engine().findPath(a[0]);
        if (!wanted) return CommandResult::error("no object at \"" + a[0] + "\"");
        // Compares the objects themselves, so another object with the same path does not match.
        if (!widget || &widget->gameObject() != wanted)
            return CommandResult::fail("expected the focus on " + a[0] + ", found " + found);
        return CommandResult::passed();
    });
}

}  // namespace revline
