#include "app/Runner.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/core/AudioSource.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Widgets.h"

namespace revline {

namespace {

bool parseNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool parseInt(const std::string& s, int& out) {
    double d;
    if (!parseNumber(s, d) || d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) return false;
    out = static_cast<int>(d);
    return true;
}

bool parseBool(const std::string& s, bool& out) {
    if (s == "true") {
        out = true;
        return true;
    }
    if (s == "false") {
        out = false;
        return true;
    }
    return false;
}

std::string show(const Json& j) {
    if (!j.is_string()) return j.dump();
    std::string s(1, '"');
    s.append(j.get_ref<const std::string&>());
    s.push_back('"');
    return s;
}

// "Type.Member" -> (Type, Member)
bool splitMember(const std::string& s, std::string& type, std::string& member) {
    const auto dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
    type = s.substr(0, dot);
    member = s.substr(dot + 1);
    return true;
}

}  // namespace

Json parseArgValue(const std::string& text) {
    if (text.empty()) return Json(text);
    const char c = text[0];
    if (c == '[' || c == '{' || c == '-' || (c >= '0' && c <= '9') || text == "true" || text == "false" ||
        text == "null") {
        try {
            return Json::parse(text);
        } catch (...) {}
    }
    return Json(text);
}

bool sameValue(const Json& e, const Json& a) {
    if (e.is_number() && a.is_number()) return std::fabs(e.get<double>() - a.get<double>()) <= 1e-4;
    if (e.is_array() && a.is_array()) {
        if (e.size() != a.size()) return false;
        for (size_t i = 0; i < e.size(); ++i)
            if (!sameValue(e[i], a[i])) return false;
        return true;
    }
    if (e.is_string() && a.is_string() && e.get<std::string>().size() > 0 && e.get<std::string>()[0] == '#') {
        // colours compare without regard to hex case
        std::string x = e.get<std::string>(), y = a.get<std::string>();
        for (auto& ch : x) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        for (auto& ch : y) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return x == y;
    }
    return e == a;
}

Runner::Runner(Engine& engine, float frameDt) : engine_(&engine), frameDt_(frameDt) {
    step_ = [this] { engine_->frame(frameDt_); };
    addBuiltins();
}

void Runner::addCommand(const std::string& name, int minArgs, int maxArgs, Handler handler) {
    commands_[name] = CommandSpec{minArgs, maxArgs, std::move(handler)};
}

void Runner::runFrames(long n) {
    for (long i = 0; i < n && !frameFailure_; ++i) {
        step_();
        for (const auto& [key, check] : frameChecks_) {
            if ((frameFailure_ = check())) break;
        }
    }
    if (frameFailure_) frameChecks_.clear();
}

GameObject* Runner::objectAt(const std::string& path) const { return engine_->findPath(path); }

void Runner::validate(const std::vector<ScriptCommand>& script, const std::string& file) const {
    for (const auto& c : script) {
        auto it = commands_.find(c.name);
        const std::string where = file + ":" + std::to_string(c.line);
        if (it == commands_.end()) throw ScriptError(where + ": unknown command \"" + c.name + "\"");
        const int n = static_cast<int>(c.args.size());
        if (n < it->second.minArgs || n > it->second.maxArgs) {
            std::string want = it->second.minArgs == it->second.maxArgs
                                   ? std::to_string(it->second.minArgs)
                                   : std::to_string(it->second.minArgs) + " to " + std::to_string(it->second.maxArgs);
            throw ScriptError(where + ": " + c.name + " takes " + want + " argument(s), got " + std::to_string(n));
        }
    }
}

int Runner::run(const std::vector<ScriptCommand>& script, const std::string& file, std::ostream& out) {
    out_ = &out;
    validate(script, file);
    int expectations = 0;
    for (const auto& c : script) {
        CommandResult r;
        try {
            r = commands_.at(c.name).handler(c.args);
        } catch (const SceneError& e) {
            r = CommandResult::error(e.what());
        } catch (const FieldError& e) {
            r = CommandResult::error(e.what());
        } catch (const Json::exception& e) {
            r = CommandResult::error(e.what());
        }
        if (frameFailure_ && r.kind != CommandResult::Error)
            r = CommandResult::fail(*std::exchange(frameFailure_, std::nullopt));
        switch (r.kind) {
        case CommandResult::Ok: break;
        case CommandResult::Expectation: ++expectations; break;
        case CommandResult::Failed: out << "FAIL line " << c.line << ": " << r.message << "\n"; return 1;
        case CommandResult::Error: out << file << ":" << c.line << ": " << r.message << "\n"; return 2;
        }
    }
    out << "ok: " << expectations << " expectations\n";
    return 0;
}

void Runner::addBuiltins() {
    using R = CommandResult;
    using Args = const std::vector<std::string>&;

    // ---- store ----
    addCommand("prefs", 1, 3, [this](Args a) -> R {
        const std::string& sub = a[0];
        if (sub == "clear" && a.size() == 1) {
            engine_->prefs().deleteAll();
            return R::ok();
        }
        if (sub == "delete" && a.size() == 2) {
            engine_->prefs().deleteKey(a[1]);
            return R::ok();
        }
        if (a.size() != 3)
            return R::error("usage: prefs set-int|set-float|set-string KEY VALUE, prefs delete KEY, prefs clear");
        if (sub == "set-int") {
            int v;
            if (!parseInt(a[2], v)) return R::error("not a 32-bit integer: " + a[2]);
            engine_->prefs().setInt(a[1], v);
        } else if (sub == "set-float") {
            double v;
            if (!parseNumber(a[2], v)) return R::error("not a number: " + a[2]);
            engine_->prefs().setFloat(a[1], static_cast<float>(v));
        } else if (sub == "set-string") {
            engine_->prefs().setString(a[1], a[2]);
        } else {
            return R::error("unknown prefs command \"" + sub + "\"");
        }
        return R::ok();
    });

    // ---- scenes and frames ----
    addCommand("load", 1, 1, [this](Args a) -> R {
        if (std::string error; !engine_->loadScene(a[0], error)) return R::error(error);
        runFrames(1);
        return R::ok();
    });
    addCommand("load-index", 1, 1, [this](Args a) -> R {
        int i;
        if (!parseInt(a[0], i)) return R::error("not an integer: " + a[0]);
        if (std::string error; !engine_->loadScene(i, error)) return R::error(error);
        runFrames(1);
        return R::ok();
    });
    addCommand("frames", 1, 1, [this](Args a) -> R {
        int n;
        if (!parseInt(a[0], n) || n < 0) return R::error("not a frame count: " + a[0]);
        runFrames(n);
        return R::ok();
    });
    addCommand("seconds", 1, 1, [this](Args a) -> R {
        double s;
        if (!parseNumber(a[0], s) || s < 0 || s > 1e6) return R::error("not a duration: " + a[0]);
        runFrames(std::llround(s / frameDt_));
        return R::ok();
    });

    // ---- input ----
    auto keyArg = [](const std::string& k) { return isKnownKeyName(k); };
    addCommand("press", 1, 1, [this, keyArg](Args a) -> R {
        if (!keyArg(a[0])) return R::error("unknown key name \"" + a[0] + "\"");
        engine_->input().pressKeyOnce(a[0]);
        return R::ok();
    });
    addCommand("hold", 1, 1, [this, keyArg](Args a) -> R {
        if (!keyArg(a[0])) return R::error("unknown key name \"" + a[0] + "\"");
        engine_->input().setKey(a[0], true);
        return R::ok();
    });
    addCommand("release", 1, 1, [this, keyArg](Args a) -> R {
        if (!keyArg(a[0])) return R::error("unknown key name \"" + a[0] + "\"");
        engine_->input().setKey(a[0], false);
        return R::ok();
    });
    addCommand("axis", 2, 2, [this](Args a) -> R {
        double v;
        if (!parseNumber(a[1], v)) return R::error("not a number: " + a[1]);
        static const char* axes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"};
        bool known = false;
        for (auto* n : axes) known |= a[0] == n;
        if (!known) return R::error("unknown axis \"" + a[0] + "\"");
        engine_->input().setAxisOverride(a[0], static_cast<float>(v));
        return R::ok();
    });
    addCommand("mouse-move", 2, 2, [this](Args a) -> R {
        double x, y;
        if (!parseNumber(a[0], x) || !parseNumber(a[1], y)) return R::error("mouse-move X Y takes pixel numbers");
        engine_->input().setMousePosition({static_cast<float>(x), static_cast<float>(y)});
        return R::ok();
    });
    for (const char* name : {"mouse-down", "mouse-up"}) {
        const bool down = std::string(name) == "mouse-down";
        addCommand(name, 1, 1, [this, down](Args a) -> R {
            int b;
            if (!parseInt(a[0], b) || b < 0 || b > 4) return R::error("mouse button 0-4 expected");
            engine_->input().setMouseButton(b, down);
            return R::ok();
        });
    }
    addCommand("scroll", 1, 1, [this](Args a) -> R {
        double d;
        if (!parseNumber(a[0], d)) return R::error("not a number: " + a[0]);
        engine_->input().addScroll(static_cast<float>(d));
        return R::ok();
    });
    for (const char* name : {"touch-begin", "touch-move"}) {
        const bool begin = std::string(name) == "touch-begin";
        addCommand(name, 3, 3, [this, name, begin](Args a) -> R {
            int id;
            double x, y;
            if (!parseInt(a[0], id) || !parseNumber(a[1], x) || !parseNumber(a[2], y))
                return R::error(std::string(name) + " ID X Y");
            const Vec2 at{static_cast<float>(x), static_cast<float>(y)};
            if (begin) {
                engine_->input().touchBegin(id, at);
            } else {
                engine_->input().touchMove(id, at);
            }
            return R::ok();
        });
    }
    addCommand("touch-end", 1, 1, [this](Args a) -> R {
        int id;
        if (!parseInt(a[0], id)) return R::error("touch-end ID");
        engine_->input().touchEnd(id);
        return R::ok();
    });

    // ---- acting on objects ----
    addCommand("click", 1, 1, [this](Args a) -> R {
        GameObject* o = objectAt(a[0]);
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
    auto member = [this](const std::string& path, const std::string& typeDotMember, const char* what,
                         Member& m) -> std::optional<R> {
        if (!splitMember(typeDotMember, m.type, m.name))
            return R::error(std::string("expected TYPE.") + what + ", got \"" + typeDotMember + "\"");
        GameObject* o = objectAt(path);
        if (!o) return R::error("no object at \"" + path + "\"");
        m.info = TypeRegistry::instance().find(m.type);
        if (!m.info) return R::error("unknown component type \"" + m.type + "\"");
        m.component = o->getComponentByTypeName(m.type);
        if (!m.component) return R::error("\"" + path + "\" has no " + m.type);
        return std::nullopt;
    };
    addCommand("call", 2, 3, [member](Args a) -> R {
        Member m;
        if (auto problem = member(a[0], a[1], "METHOD", m)) return *problem;
        const std::string &type = m.type, &method = m.name;
        Component* c = m.component;
        const OpInfo* op = m.info->findOp(method);
        if (!op) return R::error(type + " has no operation \"" + method + "\"");
        if (op->arg != OpInfo::Arg::None && a.size() < 3) return R::error(type + "." + method + " needs an argument");
        if (op->arg == OpInfo::Arg::None && a.size() > 2) return R::error(type + "." + method + " takes no argument");
        Json arg = a.size() > 2 ? (op->arg == OpInfo::Arg::String ? Json(a[2]) : parseArgValue(a[2])) : Json();
        op->invoke(*c, arg);
        return R::ok();
    });
    addCommand("set", 3, 3, [this, member](Args a) -> R {
        Member m;
        if (auto problem = member(a[0], a[1], "FIELD", m)) return *problem;
        const std::string &type = m.type, &fieldName = m.name;
        Component* c = m.component;
        const FieldInfo* f = m.info->findField(fieldName);
        if (!f) return R::error(type + " has no field \"" + fieldName + "\"");
        const Json v = parseArgValue(a[2]);
        try {
            SceneLoader::setLiveField(*engine_, *c, *f, v);
        } catch (const FieldError& err) {
            if (!v.is_string()) return R::error(type + "." + fieldName + ": " + err.what());
            try {
                SceneLoader::setLiveField(*engine_, *c, *f, Json{{"ref", v.get<std::string>()}});
            } catch (const FieldError&) {
                return R::error(type + "." + fieldName + ": " + err.what());
            }
        }
        return R::ok();
    });
    addCommand("move", 4, 4, [this](Args a) -> R {
        GameObject* o = objectAt(a[0]);
        if (!o) return R::error("no object at \"" + a[0] + "\"");
        double x, y, z;
        if (!parseNumber(a[1], x) || !parseNumber(a[2], y) || !parseNumber(a[3], z)) return R::error("move PATH X Y Z");
        engine_->teleport(*o, Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
        return R::ok();
    });

    // ---- expectations ----
    addCommand("expect-log", 1, 2, [this](Args a) -> R {
        LogLevel level = LogLevel::Info;
        std::string text = a[0];
        if (a.size() == 2) {
            if (a[0] != "warning" && a[0] != "info" && a[0] != "error")
                return R::error("expect-log [warning|info|error] \"TEXT\"");
            level = a[0] == "warning" ? LogLevel::Warning : a[0] == "error" ? LogLevel::Error : LogLevel::Info;
            text = a[1];
        }
        const auto& lines = engine_->log().lines();
        const size_t first = unreadLogLine();
        for (size_t i = first; i < lines.size(); ++i) {
            if (lines[i].level == level && lines[i].text == text) {
                logCursor_ = engine_->log().dropped() + i + 1;
                return R::passed();
            }
        }
        std::string recent;
        for (size_t i = first, shown = 0; i < lines.size() && shown < 12; ++i, ++shown)
            recent += "\n    " + lines[i].formatted();
        return R::fail("expected log line " + LogLine{level, text}.formatted() + " after line " +
                       std::to_string(logCursor_) + "; found " + std::to_string(lines.size() - first) +
                       " line(s) since" + (recent.empty() ? "" : ":" + recent));
    });
    addCommand("expect-no-log", 1, 1, [this](Args a) -> R {
        const auto& lines = engine_->log().lines();
        for (size_t i = unreadLogLine(); i < lines.size(); ++i)
            if (lines[i].text == a[0]) return R::fail("unexpected log line " + lines[i].formatted());
        return R::passed();
    });
    addCommand("expect-int", 2, 2, [this](Args a) -> R {
        int v;
        if (!parseInt(a[1], v)) return R::error("not an integer: " + a[1]);
        auto t = engine_->prefs().typeOf(a[0]);
        if (t != PrefsStore::Type::Int)
            return R::fail("expected int " + a[0] + " = " + a[1] + ", found " +
                           (t ? "a value of another type" : "no value"));
        const int got = engine_->prefs().getInt(a[0]);
        if (got != v) return R::fail("expected int " + a[0] + " = " + a[1] + ", found " + std::to_string(got));
        return R::passed();
    });
    addCommand("expect-float", 2, 3, [this](Args a) -> R {
        double v, tol = 1e-4;
        if (!parseNumber(a[1], v) || (a.size() == 3 && !parseNumber(a[2], tol)))
            return R::error("expect-float KEY V [TOL]");
        auto t = engine_->prefs().typeOf(a[0]);
        if (t != PrefsStore::Type::Float)
            return R::fail("expected float " + a[0] + " = " + a[1] + ", found " +
                           (t ? "a value of another type" : "no value"));
        const float got = engine_->prefs().getFloat(a[0]);
        if (std::fabs(got - v) > tol)
            return R::fail("expected float " + a[0] + " = " + a[1] + ", found " + numberText(got));
        return R::passed();
    });
    addCommand("expect-string", 2, 2, [this](Args a) -> R {
        auto t = engine_->prefs().typeOf(a[0]);
        if (t != PrefsStore::Type::String)
            return R::fail("expected string " + a[0] + " = \"" + a[1] + "\", found " +
                           (t ? "a value of another type" : "no value"));
        const std::string got = engine_->prefs().getString(a[0]);
        if (got != a[1]) return R::fail("expected string " + a[0] + " = \"" + a[1] + "\", found \"" + got + "\"");
        return R::passed();
    });
    addCommand("expect-absent", 1, 1, [this](Args a) -> R {
        if (engine_->prefs().hasKey(a[0])) return R::fail("expected no value under " + a[0] + ", found one");
        return R::passed();
    });
    addCommand("expect-active", 2, 2, [this](Args a) -> R {
        bool want;
        if (!parseBool(a[1], want)) return R::error("expect-active PATH true|false");
        GameObject* o = objectAt(a[0]);
        if (!o) return R::fail("expected " + a[0] + " to exist (active " + a[1] + "), found nothing");
        const bool got = o->activeInHierarchy();
        if (got != want) return R::fail("expected " + a[0] + " active " + a[1] + ", found " + (got ? "true" : "false"));
        return R::passed();
    });
    addCommand("expect-exists", 1, 1, [this](Args a) -> R {
        return objectAt(a[0]) ? R::passed() : R::fail("expected " + a[0] + " to exist, found nothing");
    });
    addCommand("expect-missing", 1, 1, [this](Args a) -> R {
        return objectAt(a[0]) ? R::fail("expected " + a[0] + " to be missing, found it") : R::passed();
    });
    addCommand("expect-count", 2, 2, [this](Args a) -> R {
        int want;
        if (!parseInt(a[1], want)) return R::error("not an integer: " + a[1]);
        int n = 0;
        engine_->visit([&](GameObject& o) {
            if (o.name == a[0] && !o.isDestroying()) ++n;
        });
        if (n != want) return R::fail("expected " + a[1] + " object(s) named " + a[0] + ", found " + std::to_string(n));
        return R::passed();
    });
    addCommand("expect-text", 2, 2, [this](Args a) -> R {
        GameObject* o = objectAt(a[0]);
        if (!o) return R::fail("expected text at " + a[0] + ", found no object");
        auto* t = o->getComponent<Text>();
        if (!t) return R::error("\"" + a[0] + "\" has no Text");
        if (t->text != a[1])
            return R::fail("expected text \"" + a[1] + "\" at " + a[0] + ", found \"" + t->text + "\"");
        return R::passed();
    });
    addCommand("expect-field", 3, 4, [this](Args a) -> R {
        std::string type, fieldName;
        if (!splitMember(a[1], type, fieldName)) return R::error("expected TYPE.FIELD, got \"" + a[1] + "\"");
        double tol = 0;
        if (a.size() == 4 && !parseNumber(a[3], tol)) return R::error("expect-field PATH TYPE.FIELD V [TOL]");
        GameObject* o = objectAt(a[0]);
        if (!o) return R::fail("expected " + a[0] + " to exist, found nothing");
        const TypeInfo* info = TypeRegistry::instance().find(type);
        if (!info) return R::error("unknown component type \"" + type + "\"");
        Component* c = o->getComponentByTypeName(type);
        if (!c) return R::fail("expected " + a[0] + " to have a " + type + ", found none");
        const FieldInfo* f = info->findField(fieldName);
        if (!f) return R::error(type + " has no field \"" + fieldName + "\"");
        const Json got = f->write(*c);
        const Json want = parseArgValue(a[2]);
        if (a.size() == 4) {
            if (!want.is_number() || !got.is_number())
                return R::error("a tolerance needs a number field and value: " + a[1] + " " + a[2]);
            if (std::fabs(want.get<double>() - got.get<double>()) > tol)
                return R::fail("expected " + a[0] + " " + a[1] + " = " + show(want) + " (within " + a[3] + "), found " +
                               show(got));
            return R::passed();
        }
        if (!sameValue(want, got))
            return R::fail("expected " + a[0] + " " + a[1] + " = " + show(want) + ", found " + show(got));
        return R::passed();
    });
    addCommand("expect-position", 4, 5, [this](Args a) -> R {
        double x, y, z, tol = 0.01;
        if (!parseNumber(a[1], x) || !parseNumber(a[2], y) || !parseNumber(a[3], z) ||
            (a.size() == 5 && !parseNumber(a[4], tol)))
            return R::error("expect-position PATH X Y Z [TOL]");
        GameObject* o = objectAt(a[0]);
        if (!o) return R::fail("expected " + a[0] + " to exist, found nothing");
        const Vec3 p = o->transform().position();
        const Vec3 want(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        if (glm::length(p - want) > tol)
            return R::fail("expected " + a[0] + " at " + vectorText(want) + ", found " + vectorText(p));
        return R::passed();
    });
    addCommand("expect-playing", 2, 3, [this](Args a) -> R {
        bool want;
        if (!parseBool(a[1], want)) return R::error("expect-playing PATH true|false [CLIP]");
        GameObject* o = objectAt(a[0]);
        if (!o) return R::fail("expected " + a[0] + " to exist, found nothing");
        auto* s = o->getComponent<AudioSource>();
        if (!s) return R::error("\"" + a[0] + "\" has no AudioSource");
        const bool got = s->isPlaying() && s->isActiveAndEnabled();
        if (got != want)
            return R::fail("expected " + a[0] + " playing " + a[1] + ", found " + (got ? "true" : "false"));
        if (a.size() == 3) {
            const std::string clip = s->clip ? s->clip->source : "";
            if (clip != a[2]) return R::fail("expected " + a[0] + " clip \"" + a[2] + "\", found \"" + clip + "\"");
        }
        return R::passed();
    });
    addCommand("expect-scene", 1, 1, [this](Args a) -> R {
        if (engine_->activeScene().name != a[0])
            return R::fail("expected scene " + a[0] + ", found " + engine_->activeScene().name);
        return R::passed();
    });
    addCommand("expect-timescale", 1, 1, [this](Args a) -> R {
        double v;
        if (!parseNumber(a[0], v)) return R::error("not a number: " + a[0]);
        if (std::fabs(engine_->time().timeScale - v) > 1e-4)
            return R::fail("expected time scale " + a[0] + ", found " + numberText(engine_->time().timeScale));
        return R::passed();
    });
    addCommand("dump", 0, 1, [this](Args a) -> R {
        GameObject* root = nullptr;
        if (!a.empty()) {
            root = objectAt(a[0]);
            if (!root) return R::error("no object at \"" + a[0] + "\"");
        }
        if (out_) *out_ << dump(root);
        return R::ok();
    });
}

static void dumpObject(const GameObject& o, int depth, std::ostringstream& out) {
    const std::string pad(static_cast<size_t>(depth) * 2, ' ');
    out << pad << o.name << (o.activeSelf() ? "" : " (inactive)") << " tag=" << o.tag()
        << " position=" << vectorText(o.transform().position()) << "\n";
    for (size_t i = 1; i < o.components().size(); ++i) {
        const Component& c = *o.components()[i];
        const TypeInfo* t = c.typeInfo();
        if (!t) {
            out << pad << "  - (unregistered component)\n";
            continue;
        }
        Json fields = Json::object();
        for (const FieldInfo* f : t->allFields()) fields[f->name] = f->write(c);
        out << pad << "  - " << t->name << " " << fields.dump() << "\n";
    }
    for (auto& ch : o.children()) dumpObject(*ch, depth + 1, out);
}

std::string Runner::dump(GameObject* root) const {
    std::ostringstream out;
    if (root) {
        dumpObject(*root, 0, out);
    } else {
        for (auto& r : engine_->roots()) dumpObject(*r, 0, out);
    }
    return out.str();
}

}  // namespace revline
