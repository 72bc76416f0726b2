/*
 * Registers script commands that find an object by path and then act on or check one of its
 * components. `call`, `set` and `expect-field` go through the type registry, so they reach a
 * member by its registered name, while the others use the widget and sound classes directly.
 * Handlers ask the runner for its engine on every call instead of keeping it, since a restart
 * replaces the engine. A malformed command or unknown type gives an error; a well-formed one that
 * the game's current state does not satisfy gives a failure.
 */
#include "app/ComponentCommands.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/ScriptArgs.h"
#include "engine/core/AudioSource.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Widgets.h"

namespace revline {

namespace {

// Strings are quoted without escaping, unlike `dump`, so a message shows the text exactly as the
// field holds it.
std::string show(const Json& j) {
    if (!j.is_string()) return j.dump();
    std::string s(1, '"');
    s.append(j.get_ref<const std::string&>());
    s.push_back('"');
    return s;
}

// "Type.Member" -> (Type, Member)
bool splitMember(const std::string& s, std::string& type, std::string& member) {
    // Splits at the first dot, so "A.b.c" gives "A" and "b.c". An empty half, as in ".b" or "A.",
    // is refused and leaves both outputs untouched.
    const auto dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
    type = s.substr(0, dot);
    member = s.substr(dot + 1);
    return true;
}

}  // namespace

void installComponentCommands(Runner& runner) {
    using R = CommandResult;
    using Args = const std::vector<std::string>&;
    // Refuses what a player could not click either: an inactive object or a widget that takes no
    // input. A Button is looked for first, so on an object with both, the Toggle is not reached
    // even when the button refuses the click.
    runner.addCommand("click", 1, 1, [&runner](Args a) -> R {
        GameObject* o = runner.engine().findPath(a[0]);
        if (!o) return R::error("no object at \"" + a[0] + "\"");
        if (!o->activeInHierarchy()) return R::fail("click " + a[0] + ": the object is inactive");
        if (auto* b = o->getComponent<Button>()) {
            if (!b->clickable()) return R::fail("click " + a[0] + ": the button is not interactable");
            b->click();
            return R::ok();
        }
        if (auto* t = o->getComponent<Toggle>()) {
            if (!t->interactable || !t->enabled()) return R::fail("click " + a[0] + ": the toggle is not interactable");
            t->click();
            return R::ok();
        }
        return R::error("\"" + a[0] + "\" has no Button or Toggle");
    });
    // PATH and TYPE.MEMBER of `call` and `set`: the component, or the script error to report.
    struct Member {
        const TypeInfo* info = nullptr;
        Component* component = nullptr;
        std::string type, name;
    };
    // Fills `m` step by step and returns nothing on success; `info` and `component` may be used
    // only then. `what` is the word for the member in the usage message. The commands below
    // capture this lambda by copy because they run after this function has returned.
    auto member = [&runner](const std::string& path, const std::string& typeDotMember, const char* what,
                            Member& m) -> std::optional<R> {
        if (!splitMember(typeDotMember, m.type, m.name))
            return R::error(std::string("expected TYPE.") + what + ", got \"" + typeDotMember + "\"");
        GameObject* o = runner.engine().findPath(path);
        if (!o) return R::error("no object at \"" + path + "\"");
        m.info = TypeRegistry::instance().find(m.type);
        if (!m.info) return R::error("unknown component type \"" + m.type + "\"");
        m.component = o->getComponentByTypeName(m.type);
        if (!m.component) return R::error("\"" + path + "\" has no " + m.type);
        return std::nullopt;
    };
    runner.addCommand("call", 2, 3, [member](Args a) -> R {
        Member m;
        if (auto problem = member(a[0], a[1], "METHOD", m)) return *problem;
        const std::string &type = m.type, &method = m.name;
        Component* c = m.component;
        const OpInfo* op = m.info->findOp(method);
        if (!op) return R::error(type + " has no operation \"" + method + "\"");
        // The argument count is settled before the call: an operation that takes a value must get
        // one, and one that takes none must not be given a stray word.
        if (op->arg != OpInfo::Arg::None && a.size() < 3) return R::error(type + "." + method + " needs an argument");
        if (op->arg == OpInfo::Arg::None && a.size() > 2) return R::error(type + "." + method + " takes no argument");
        // A string operation gets the word as typed, so 12 stays the text "12" instead of going
        // through `parseArgValue`. An operation without an argument gets a null value.
        Json arg = a.size() > 2 ? (op->arg == OpInfo::Arg::String ? Json(a[2]) : parseArgValue(a[2])) : Json();
        op->invoke(*c, arg);
        return R::ok();
    });
    runner.addCommand("set", 3, 3, [&runner, member](Args a) -> R {
        Member m;
        if (auto problem = member(a[0], a[1], "FIELD", m)) return *problem;
        const std::string &type = m.type, &fieldName = m.name;
        Component* c = m.component;
        const FieldInfo* f = m.info->findField(fieldName);
        if (!f) return R::error(type + " has no field \"" + fieldName + "\"");
        const Json v = parseArgValue(a[2]);
        // The value is tried as parsed first. If the field refuses it and it is a string, the same
        // text is tried once more as {"ref": text}, so a script can write a reference as a bare
        // word. Other kinds of value have no second reading and fail at once.
        try {
            SceneLoader::setLiveField(runner.engine(), *c, *f, v);
        } catch (const FieldError& err) {
            if (!v.is_string()) return R::error(type + "." + fieldName + ": " + err.what());
            try {
                SceneLoader::setLiveField(runner.engine(), *c, *f, Json{{"ref", v.get<std::string>()}});
            } catch (const FieldError&) {
                // Reports the first refusal, not the one of the retry, because that one concerns
                // the value as the script wrote it.
                return R::error(type + "." + fieldName + ": " + err.what());
            }
        }
        return R::ok();
    });
    runner.addCommand("expect-text", 2, 2, [&runner](Args a) -> R {
        GameObject* o = runner.engine().findPath(a[0]);
        // A missing object is a failed expectation, while an object without a Text below is an
        // error in the script.
        if (!o) return R::fail("expected text at " + a[0] + ", found no object");
        auto* t = o->getComponent<Text>();
        if (!t) return R::error("\"" + a[0] + "\" has no Text");
        if (t->text != a[1])
            return R::fail("expected text \"" + a[1] + "\" at " + a[0] + ", found \"" + t->text + "\"");
        return R::passed();
    });
    runner.addCommand("expect-field", 3, 4, [&runner](Args a) -> R {
        std::string type, fieldName;
        if (!splitMember(a[1], type, fieldName)) return R::error("expected TYPE.FIELD, got \"" + a[1] + "\"");
        double tol = 0;
        if (a.size() == 4 && !parseNumber(a[3], tol)) return R::error("expect-field PATH TYPE.FIELD V [TOL]");
        GameObject* o = runner.engine().findPath(a[0]);
        if (!o) return R::fail("expected " + a[0] + " to exist, found nothing");
        const TypeInfo* info = TypeRegistry::instance().find(type);
        if (!info) return R::error("unknown component type \"" + type + "\"");
        Component* c = o->getComponentByTypeName(type);
        if (!c) return R::fail("expected " + a[0] + " to have a " + type + ", found none");
        const FieldInfo* f = info->findField(fieldName);
        if (!f) return R::error(type + " has no field \"" + fieldName + "\"");
        // `write` turns the field's current value into JSON, so it can be compared with the parsed
        // word and shown in messages.
        const Json got = f->write(*c);
        const Json want = parseArgValue(a[2]);
        if (a.size() == 4) {
            if (!want.is_number() || !got.is_number())
                return R::error("a tolerance needs a number field and value: " + a[1] + " " + a[2]);
            // The limit itself still passes: 10 wanted, 10.5 found and a tolerance of 0.5 differ
            // by exactly 0.5, which is not more than the tolerance.
            if (std::fabs(want.get<double>() - got.get<double>()) > tol)
                return R::fail("expected " + a[0] + " " + a[1] + " = " + show(want) + " (within " + a[3] + "), found " +
                               show(got));
            return R::passed();
        }
        if (!sameValue(want, got))
            return R::fail("expected " + a[0] + " " + a[1] + " = " + show(want) + ", found " + show(got));
        return R::passed();
    });
    runner.addCommand("expect-playing", 2, 3, [&runner](Args a) -> R {
        bool want;
        if (!parseBool(a[1], want)) return R::error("expect-playing PATH true|false [CLIP]");
        GameObject* o = runner.engine().findPath(a[0]);
        if (!o) return R::fail("expected " + a[0] + " to exist, found nothing");
        auto* s = o->getComponent<AudioSource>();
        if (!s) return R::error("\"" + a[0] + "\" has no AudioSource");
        // A source that says it plays but is disabled or on an inactive object counts as not
        // playing.
        const bool got = s->isPlaying() && s->isActiveAndEnabled();
        if (got != want)
            return R::fail("expected " + a[0] + " playing " + a[1] + ", found " + (got ? "true" : "false"));
        if (a.size() == 3) {
            // Without a clip the name is empty, so the comparison fails with a message instead of
            // following a null pointer. The clip is checked for `false` as well as `true`.
            const std::string clip = s->clip ? s->clip->source : "";
            if (clip != a[2]) return R::fail("expected " + a[0] + " clip \"" + a[2] + "\", found \"" + clip + "\"");
        }
        return R::passed();
    });
}

}  // namespace revline
