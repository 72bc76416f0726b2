/*
 * Script commands that look objects up and compare them with what the script expects, plus a text
 * dump of the hierarchy. A malformed argument gives an error, while an unmet expectation gives a
 * failure that says what was found. The dump walks from one object, or from each root, down
 * through the children and writes registered components through their type information.
 */
#include "app/ObjectCommands.h"

#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/ScriptArgs.h"

namespace revline {

namespace {

void dumpObject(const GameObject& o, int depth, std::ostringstream& out) {
    // Two spaces a level: a root has none, its child two, a grandchild four.
    const std::string pad(static_cast<size_t>(depth) * 2, ' ');
    out << pad << o.name << (o.activeSelf() ? "" : " (inactive)") << " tag=" << o.tag()
        << " position=" << vectorText(o.transform().position()) << "\n";
    // Starts at 1, so the component at index 0 is left out of the list.
    for (size_t i = 1; i < o.components().size(); ++i) {
        const Component& c = *o.components()[i];
        const TypeInfo* t = c.typeInfo();
        // Without type information there are no fields to go through, so only a marker is printed.
        if (!t) {
            out << pad << "  - (unregistered component)\n";
            continue;
        }
        // Starting from an object makes a component without fields print as {}.
        Json fields = Json::object();
        for (const FieldInfo* f : t->allFields()) fields[f->name] = f->write(c);
        out << pad << "  - " << t->name << " " << fields.dump() << "\n";
    }
    for (auto& ch : o.children()) dumpObject(*ch, depth + 1, out);
}

std::string dumpHierarchy(const Engine& engine, GameObject* root) {
    std::ostringstream out;
    if (root) {
        dumpObject(*root, 0, out);
    } else {
        for (auto& r : engine.roots()) dumpObject(*r, 0, out);
    }
    return out.str();
}

}  // namespace

void installObjectCommands(Runner& runner) {
    using R = CommandResult;
    using Args = const std::vector<std::string>&;
    runner.addCommand("expect-active", 2, 2, [&runner](Args a) -> R {
        bool want;
        if (!parseBool(a[1], want)) return R::error("expect-active PATH true|false");
        GameObject* o = runner.engine().findPath(a[0]);
        // A missing object fails even when the script expects false: absent does not count as
        // inactive.
        if (!o) return R::fail("expected " + a[0] + " to exist (active " + a[1] + "), found nothing");
        const bool got = o->activeInHierarchy();
        if (got != want) return R::fail("expected " + a[0] + " active " + a[1] + ", found " + (got ? "true" : "false"));
        return R::passed();
    });
    runner.addCommand("expect-exists", 1, 1, [&runner](Args a) -> R {
        return runner.engine().findPath(a[0]) ? R::passed() : R::fail("expected " + a[0] + " to exist, found nothing");
    });
    runner.addCommand("expect-missing", 1, 1, [&runner](Args a) -> R {
        return runner.engine().findPath(a[0]) ? R::fail("expected " + a[0] + " to be missing, found it") : R::passed();
    });
    runner.addCommand("expect-count", 2, 2, [&runner](Args a) -> R {
        int want;
        if (!parseInt(a[1], want)) return R::error("not an integer: " + a[1]);
        int n = 0;
        runner.engine().visit([&](GameObject& o) {
            // Compares the plain name, not a path, and leaves out objects already being destroyed.
            if (o.name == a[0] && !o.isDestroying()) ++n;
        });
        if (n != want) return R::fail("expected " + a[1] + " object(s) named " + a[0] + ", found " + std::to_string(n));
        return R::passed();
    });
    runner.addCommand("dump", 0, 1, [&runner](Args a) -> R {
        GameObject* root = nullptr;
        if (!a.empty()) {
            root = runner.engine().findPath(a[0]);
            if (!root) return R::error("no object at \"" + a[0] + "\"");
        }
        // The runner may have no output stream. The command then prints nothing and still
        // succeeds.
        if (std::ostream* out = runner.output()) *out << dumpHierarchy(runner.engine(), root);
        return R::ok();
    });
}

}  // namespace revline
