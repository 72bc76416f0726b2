/*
 * Describes component types by name, with their fields and operations, and converts field values
 * to and from JSON. TypeInfo entries live in one registry, and lookups go from a type to its base
 * by name. The readValue overloads check a JSON value and throw FieldError with a readable message
 * when it does not fit, asking the FieldContext for objects, templates and assets; the writeValue
 * overloads go the other way. A Call is resolved and checked when it is read, so invoke only has
 * to run it under the engine's guard.
 */
#include "engine/core/Reflection.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/Engine.h"

namespace revline {

// Looked up by name on each call, so a base may be registered after the types derived from it. A
// base that is not registered reads as no base.
const TypeInfo* TypeInfo::base() const { return baseName.empty() ? nullptr : TypeRegistry::instance().find(baseName); }

const FieldInfo* TypeInfo::findField(const std::string& n) const {
    // Own fields are tested before the base's, so a field here hides an inherited one of the same
    // name. The result points into the fields vector, so adding fields later can invalidate it.
    for (auto& f : fields)
        if (f.name == n) return &f;
    const TypeInfo* b = base();
    return b ? b->findField(n) : nullptr;
}

const OpInfo* TypeInfo::findOp(const std::string& n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    const TypeInfo* b = base();
    return b ? b->findOp(n) : nullptr;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    if (const TypeInfo* b = base()) {
        // The base's "enabled" is skipped, so a type that got its own from addCommonFields lists
        // it once. Other base fields come before the type's own.
        for (auto* f : b->allFields())
            if (f->name != "enabled") out.push_back(f);
    }
    for (auto& f : fields) out.push_back(&f);
    return out;
}

TypeRegistry& TypeRegistry::instance() {
    // Built on first use, so even a call made during static initialization finds the registry
    // ready.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(TypeInfo info) {
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    // The plain pointer stays valid after the move below, because only the unique_ptr moves and
    // not the TypeInfo it owns.
    if (owned->cppType) byType_[std::type_index(*owned->cppType)] = owned.get();
    types_[owned->name] = std::move(owned);
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::findByType(const std::type_info& t) const {
    auto it = byType_.find(std::type_index(t));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : types_) out.push_back(n);
    return out;
}

void addCommonFields(TypeInfo& info) {
    // Only real booleans are accepted: 0, 1 and "true" are refused.
    info.fields.push_back(FieldInfo{"enabled",
                                    [](Component& c, const Json& j, FieldContext&) {
                                        if (!j.is_boolean())
                                            throw FieldError("expected true or false, got " + jsonTypeName(j));
                                        c.setEnabled(j.get<bool>());
                                    },
                                    [](const Component& c) -> Json { return c.enabled(); }});
}

// ---- keys ----

bool isKnownKeyName(const std::string& n) {
    // Names match exactly and in lower case: "a" and "7" pass, "A" and "Return" do not.
    if (n.size() == 1 && ((n[0] >= 'a' && n[0] <= 'z') || (n[0] >= '0' && n[0] <= '9'))) return true;
    static const char* named[] = {"escape", "space", "return",     "tab",         "backspace", "left",       "right",
                                  "up",     "down",  "left shift", "right shift", "left ctrl", "right ctrl", "delete",
                                  "f1",     "f2",    "f3",         "f4",          "f5",        "f6",         "f7",
                                  "f8",     "f9",    "f10",        "f11",         "f12"};
    for (const char* k : named)
        if (n == k) return true;
    return false;
}

// ---- codecs ----

std::string jsonTypeName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
    }
}

// A short rendering of a value for error messages; never recurses into deep nesting.
static std::string brief(const Json& j) {
    if (!j.is_structured()) return j.dump();
    // An explicit stack replaces recursion, because the nesting depth comes from the input. Past 8
    // levels or 256 waiting values it settles for the type name, before reaching dump(), which
    // does recurse.
    std::vector<std::pair<const Json*, int>> stack{{&j, 0}};
    while (!stack.empty()) {
        auto [v, depth] = stack.back();
        stack.pop_back();
        if (depth > 8) return jsonTypeName(j) + " nested too deep";
        if (v->is_structured())
            for (const auto& c : *v) stack.emplace_back(&c, depth + 1);
        if (stack.size() > 256) return jsonTypeName(j);
    }
    std::string out = j.dump();
    // 77 characters and the three dots make 80.
    if (out.size() > 80) out = out.substr(0, 77) + "...";
    return out;
}

// Stream defaults give six significant digits: enough for a message, not for reading the same
// value back.
static std::string numberText(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

void reflect::checkRange(double v, const ValueRange& r) {
    // Written as a negated in-range test so that NaN, which fails both comparisons, is refused.
    // Both bounds are included.
    if (!(v >= r.lo && v <= r.hi))
        throw FieldError(numberText(v) + " is outside " + numberText(r.lo) + " to " + numberText(r.hi));
}

static void expect(bool ok, const std::string& what, const Json& j) {
    if (!ok) throw FieldError("expected " + what + ", got " + jsonTypeName(j));
}

void readValue(bool& v, const Json& j, FieldContext&) {
    expect(j.is_boolean(), "true or false", j);
    v = j.get<bool>();
}

void readValue(int& v, const Json& j, FieldContext&) {
    expect(j.is_number(), "an integer", j);
    // 3.0 is accepted as 3, while 3.5 is refused.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (d != std::floor(d)) throw FieldError("expected an integer, got " + j.dump());
    }
    // Compared as a double, which holds every int exactly, because casting an out-of-range double
    // to int is undefined.
    const double d = j.get<double>();
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        throw FieldError("integer out of range: " + j.dump());
    v = static_cast<int>(d);
}

void readValue(float& v, const Json& j, FieldContext&) {
    expect(j.is_number(), "a number", j);
    const double d = j.get<double>();
    // A finite double can still be too large for a float: 1e39 is refused here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        throw FieldError("number out of range: " + j.dump());
    v = static_cast<float>(d);
}

void readValue(double& v, const Json& j, FieldContext&) {
    expect(j.is_number(), "a number", j);
    v = j.get<double>();
}

void readValue(std::string& v, const Json& j, FieldContext&) {
    expect(j.is_string(), "a string", j);
    v = j.get<std::string>();
}

template <int N>
static void readFloats(float* out, const Json& j, const char* what) {
    if (!j.is_array() || j.size() != N) throw FieldError(std::string("expected ") + what + ", got " + jsonTypeName(j));
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) throw FieldError(std::string("expected ") + what + ", got " + brief(j));
        const double d = j[i].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e30) throw FieldError("number out of range: " + brief(j));
        // Elements are stored as they pass, so [1, 2, "x"] sets the first two before the third one
        // throws.
        out[i] = static_cast<float>(d);
    }
}

// Passing &v.x relies on glm keeping a vector's components next to each other in memory.
void readValue(Vec2& v, const Json& j, FieldContext&) { readFloats<2>(&v.x, j, "[x, y]"); }
void readValue(Vec3& v, const Json& j, FieldContext&) { readFloats<3>(&v.x, j, "[x, y, z]"); }
void readValue(Vec4& v, const Json& j, FieldContext&) { readFloats<4>(&v.x, j, "[x, y, z, w]"); }
void readValue(Quat& v, const Json& j, FieldContext&) {
    Vec3 e;
    readFloats<3>(&e.x, j, "Euler angles [x, y, z]");
    // Scene data gives rotations in degrees: [0, 90, 0] is a quarter turn about the vertical.
    v = quatFromEuler(e);
}

void readValue(Color& v, const Json& j, FieldContext&) {
    if (j.is_string()) {
        auto c = Color::parseHtml(j.get<std::string>());
        if (!c) throw FieldError("bad colour \"" + j.get<std::string>() + "\" (use #RRGGBB or #RRGGBBAA)");
        v = *c;
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so the three-element [1, 0, 0] gives opaque red.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) throw FieldError("bad colour " + brief(j));
            c[i] = j[i].get<float>();
        }
        v = Color{c[0], c[1], c[2], c[3]};
        return;
    }
    throw FieldError("expected a colour \"#RRGGBB\", got " + jsonTypeName(j));
}

void readValue(KeyCode& v, const Json& j, FieldContext&) {
    expect(j.is_string(), "a key name", j);
    const std::string n = j.get<std::string>();
    if (!isKnownKeyName(n)) throw FieldError("unknown key name \"" + n + "\"");
    v.name = n;
}

static std::string refPath(const Json& j, const char* key, const char* what) {
    // The order matters: contains needs an object to find anything, and j[key] on a const value
    // needs the key to exist.
    if (!j.is_object() || !j.contains(key) || !j[key].is_string())
        throw FieldError(std::string("expected ") + what + ", got " + (j.is_object() ? brief(j) : jsonTypeName(j)));
    return j[key].get<std::string>();
}

static GameObject* resolveRef(const Json& j, FieldContext& ctx) {
    const std::string path = refPath(j, "ref", "a reference {\"ref\": \"Path\"}");
    // A misspelt "component" must fail here; otherwise readComponentRef would quietly fall back to
    // the first component it accepts. The key is allowed for every reference, though only
    // readComponentRef reads it.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "ref" && it.key() != "component")
            throw FieldError("unknown key \"" + it.key() + "\" in reference");
    GameObject* o = ctx.findObject(path);
    if (!o) throw FieldError("reference \"" + path + "\" resolves to nothing");
    return o;
}

void readValue(Ref<GameObject>& v, const Json& j, FieldContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    v.reset(resolveRef(j, ctx));
}

void readValue(Ref<Transform>& v, const Json& j, FieldContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    // resolveRef throws instead of returning null, so its result can be dereferenced directly.
    v.reset(&resolveRef(j, ctx)->transform());
}

// With "component" given, the object's first component of that type must also satisfy accepts, and
// no later one is tried. Without it, the first component that accepts approves is taken. JSON null
// gives a null pointer.
Component* readComponentRef(const Json& j, FieldContext& ctx, const std::function<bool(Component*)>& accepts,
                            const char*) {
    if (j.is_null()) return nullptr;
    GameObject* o = resolveRef(j, ctx);
    if (j.contains("component")) {
        if (!j["component"].is_string()) throw FieldError("\"component\" must be a type name");
        const std::string type = j["component"].get<std::string>();
        // Checked apart from the lookup below, so the message tells a misspelt type from a
        // component the object lacks.
        if (!TypeRegistry::instance().find(type)) throw FieldError("unknown component type \"" + type + "\"");
        Component* c = o->getComponentByTypeName(type);
        if (!c) throw FieldError("\"" + o->path() + "\" has no " + type);
        if (!accepts(c))
            throw FieldError(type + " on \"" + o->path() + "\" is not the kind of component this field holds");
        return c;
    }
    for (auto& c : o->components())
        if (accepts(c.get())) return c.get();
    throw FieldError("\"" + o->path() + "\" has no component of the kind this field holds");
}

void readValue(Call& v, const Json& j, FieldContext& ctx) {
    if (!j.is_object())
        throw FieldError("expected a call {\"target\", \"component\", \"method\"}, got " + jsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& k = it.key();
        if (k != "target" && k != "component" && k != "method" && k != "arg")
            throw FieldError("unknown key \"" + k + "\" in call");
    }
    v.targetPath = refPath(j, "target", "a call with \"target\"");
    v.componentType = refPath(j, "component", "a call with \"component\"");
    v.method = refPath(j, "method", "a call with \"method\"");
    GameObject* o = ctx.findObject(v.targetPath);
    if (!o) throw FieldError("call target \"" + v.targetPath + "\" resolves to nothing");
    const TypeInfo* type = TypeRegistry::instance().find(v.componentType);
    if (!type) throw FieldError("unknown component type \"" + v.componentType + "\"");
    Component* c = o->getComponentByTypeName(v.componentType);
    if (!c) throw FieldError("\"" + v.targetPath + "\" has no " + v.componentType);
    // findOp searches base types too, so an inherited operation can be bound. op points into the
    // registry's entry, which must outlive the Call.
    v.op = type->findOp(v.method);
    if (!v.op) throw FieldError(v.componentType + " has no operation \"" + v.method + "\"");
    // A missing "arg" and an explicit null mean the same: nothing is bound, and invoke passes on
    // the event's value.
    v.arg = j.contains("arg") ? j["arg"] : Json();
    if (!v.arg.is_null()) {
        // Check the argument now so a bad binding is a load error, not a click-time surprise.
        switch (v.op->arg) {
        case OpInfo::Arg::None: throw FieldError(v.method + " takes no argument");
        // The converted value is thrown away; the call is made for the FieldError it throws on a
        // bad argument.
        case OpInfo::Arg::Int: reflect::opIntArg(v.arg); break;
        case OpInfo::Arg::Float: reflect::opFloatArg(v.arg); break;
        case OpInfo::Arg::String: reflect::opStringArg(v.arg); break;
        case OpInfo::Arg::Bool: reflect::opBoolArg(v.arg); break;
        }
    }
    // Set last, so a fresh Call whose reading failed has no target and invoke does nothing with
    // it.
    v.target.reset(c);
}

void Call::invoke(const Json& eventArg) const {
    Component* c = target.get();
    // The target reads as null once its component is removed, so a late call is ignored.
    if (!c || !op) return;
    // A bound argument wins over the event's: with arg 5, an event carrying 2 still passes 5.
    c->engine().guard(*c, op->name, [&] { op->invoke(*c, arg.is_null() ? eventArg : arg); });
}

void readValue(std::shared_ptr<Template>& v, const Json& j, FieldContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    const std::string name = refPath(j, "template", "a template {\"template\": \"Name\"}");
    v = ctx.findTemplate(name);
    // An undeclared name is an error, unlike JSON null, which clears the field.
    if (!v) throw FieldError("template \"" + name + "\" is not declared");
}

void readValue(std::shared_ptr<Material>& v, const Json& j, FieldContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    const std::string name = refPath(j, "material", "a material {\"material\": \"Name\"}");
    v = ctx.findMaterial(name);
    if (!v) throw FieldError("material \"" + name + "\" is not declared");
}

void readValue(std::shared_ptr<Texture>& v, const Json& j, FieldContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    // The result is not tested here, so v takes whatever loadTexture returns.
    v = ctx.loadTexture(refPath(j, "texture", "a texture {\"texture\": \"file.png\" | \"color:#rrggbb\"}"));
}

void readValue(std::shared_ptr<AudioClip>& v, const Json& j, FieldContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    v = ctx.loadClip(refPath(j, "clip", "a clip {\"clip\": \"file.ogg\" | \"tone:440:0.5\"}"));
}

Json writeValue(bool v) { return v; }
Json writeValue(int v) { return v; }
Json writeValue(float v) {
    const double d = v;
    // Whole values become JSON integers, so 2.0 is written as 2. The bound keeps the cast within
    // long long.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return static_cast<long long>(d);
    // A float argument picks the float overload from Math.h, not the double one above. Its
    // shortest text makes 0.1f come out as 0.1 instead of 0.10000000149.
    return std::stod(numberText(v));
}
Json writeValue(double v) { return v; }
Json writeValue(const std::string& v) { return v; }
Json writeValue(const Vec2& v) { return Json::array({writeValue(v.x), writeValue(v.y)}); }
Json writeValue(const Vec3& v) { return Json::array({writeValue(v.x), writeValue(v.y), writeValue(v.z)}); }
Json writeValue(const Vec4& v) {
    return Json::array({writeValue(v.x), writeValue(v.y), writeValue(v.z), writeValue(v.w)});
}
Json writeValue(const Quat& v) {
    Vec3 e = eulerFromQuat(v);
    // Rounding to thousandths of a degree hides conversion noise: 89.99999 is written as 90.
    for (int i = 0; i < 3; ++i) e[i] = std::round(e[i] * 1000.0f) / 1000.0f;
    return writeValue(e);
}
Json writeValue(const Color& v) { return v.toHtml(); }
Json writeValue(const KeyCode& v) { return v.name; }
Json writeValue(const Call& v) {
    Json j = {{"target", v.targetPath}, {"component", v.componentType}, {"method", v.method}};
    // Left out when nothing is bound, which readValue takes as the same thing.
    if (!v.arg.is_null()) j["arg"] = v.arg;
    return j;
}
// These four overloads give the bare name or source, not the object form that readValue takes.
Json writeValue(const std::shared_ptr<Template>& v) { return v ? Json(v->name) : Json(); }
Json writeValue(const std::shared_ptr<Material>& v) { return v ? Json(v->name) : Json(); }
Json writeValue(const std::shared_ptr<Texture>& v) { return v ? Json(v->source) : Json(); }
Json writeValue(const std::shared_ptr<AudioClip>& v) { return v ? Json(v->source) : Json(); }
Json writeObjectRef(const GameObject* o) { return o ? Json(o->path()) : Json(); }

namespace reflect {

// Arguments are read exactly as fields of their type are read from scene data.
template <class T>
static T numberArg(const Json& j) {
    T v = 0;
    // Null stands for no argument and gives 0.
    if (j.is_null()) return v;
    // The int and float readers ignore their context, so this only fills the parameter.
    NoReferences none;
    try {
        readValue(v, j, none);
    } catch (const FieldError& e) {
        // The prefix shows where the fault lies, as in "argument: expected an integer, got a
        // string".
        throw FieldError(std::string("argument: ") + e.what());
    }
    return v;
}
int opIntArg(const Json& j) { return numberArg<int>(j); }
float opFloatArg(const Json& j) { return numberArg<float>(j); }
// Other types are refused, not converted: the number 5 does not become "5".
std::string opStringArg(const Json& j) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_null()) return "";
    throw FieldError("expected a string argument, got " + jsonTypeName(j));
}
bool opBoolArg(const Json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_null()) return false;
    throw FieldError("expected true or false as argument, got " + jsonTypeName(j));
}

}  // namespace reflect
}  // namespace revline
