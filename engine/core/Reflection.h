/*
 * Turns member pointers into closures that convert between JSON and live objects, and files them
 * under a type name in one shared registry. The macros at the end create static registrar objects,
 * so registration runs during static initialisation, in no fixed order between source files;
 * values should be read only after that. From a TypeInfo, a caller picks a FieldInfo or OpInfo and
 * runs its closure on a Component. The closure selects a readValue or writeValue overload by the
 * member's C++ type, recursing through lists and records. Enums and records keep their own
 * per-type lists, consulted at the moment a value is converted, so they may register before or
 * after the components that use them.
 */
#pragma once
// Reflection: each component type registers its name, fields and public operations next to its
// definition with REVLINE_COMPONENT. The scene loader, the runner's set/call/dump and any
// inspector read that one list. Field values travel as JSON in scene-data form.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace revline {

using Json = nlohmann::json;

// Raised for a value that can't be accepted. Nested readers catch it and rethrow with their own
// position in front, so the text reads from the outside in: a bad "x" in the second record of a
// list becomes "[1]: x: ...".
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Resolves references and assets while field values are read.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // A null result has to be treated as "not found" here and in the other lookups, since
    // NoReferences answers null to each of them.
    virtual GameObject* findObject(const std::string& path) = 0;
    virtual std::shared_ptr<Template> findTemplate(const std::string& name) = 0;
    virtual std::shared_ptr<Material> findMaterial(const std::string& name) = 0;
    virtual std::shared_ptr<AudioClip> loadClip(const std::string& text) = 0;
    virtual std::shared_ptr<Texture> loadTexture(const std::string& text) = 0;
};

// For values that hold no references or assets (plain numbers, vectors, names).
class NoReferences : public FieldContext {
public:
    GameObject* findObject(const std::string&) override { return nullptr; }
    std::shared_ptr<Template> findTemplate(const std::string&) override { return nullptr; }
    std::shared_ptr<Material> findMaterial(const std::string&) override { return nullptr; }
    std::shared_ptr<AudioClip> loadClip(const std::string&) override { return nullptr; }
    std::shared_ptr<Texture> loadTexture(const std::string&) override { return nullptr; }
};

// A key by its engine name ("l", "escape", "left shift", ...).
struct KeyCode {
    std::string name;
    // Compares the name text exactly, so "L" and "l" are different keys.
    bool operator==(const KeyCode&) const = default;
};
bool isKnownKeyName(const std::string& name);

struct OpInfo;

// One bound call of a UI event: target component, operation, optional argument.
struct Call {
    Ref<Component> target;
    // Borrowed, and null until bound. The OpInfo it points to must outlive this Call and stay at
    // the same address.
    const OpInfo* op = nullptr;
    Json arg;  // null when the binding gives none
    std::string targetPath, componentType, method;
    // Invokes the bound operation; `eventArg` is used when the binding has no argument of its own.
    void invoke(const Json& eventArg = Json()) const;
};

// A type-erased accessor pair for one field. The registered closures static_cast the Component to
// the type that registered the field without checking it, so pass only a component for which that
// type's isInstance holds.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, FieldContext&)> read;
    std::function<Json(const Component&)> write;
};

struct OpInfo {
    // Set from the method's parameter type at registration, after references and const are
    // stripped: a const std::string& parameter gives String.
    enum class Arg { None, Int, Float, String, Bool };
    std::string name;
    Arg arg = Arg::None;
    std::function<void(Component&, const Json&)> invoke;  // throws FieldError on a bad argument
};

struct TypeInfo {
    std::string name;
    // Being a name and not a pointer, it can be recorded before the base type has registered.
    std::string baseName;  // registered base type whose fields and ops are inherited
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::function<bool(const Component&)> isInstance;
    const std::type_info* cppType = nullptr;
    // Filled by addCommonFields first, then by the registration specs in the order they are
    // written. Inherited fields are reached through baseName and are not copied in at
    // registration.
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* findField(const std::string& n) const;
    const OpInfo* findOp(const std::string& n) const;
    std::vector<const FieldInfo*> allFields() const;  // base fields first
    const TypeInfo* base() const;
};

class TypeRegistry {
public:
    // Registrar constructors call this while static objects are still being initialised, so it
    // must work before main starts and can't depend on another static having been built.
    static TypeRegistry& instance();
    void add(TypeInfo info);
    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* findByType(const std::type_info& t) const;
    std::vector<std::string> names() const;

private:
    // Owns each TypeInfo on the heap, so its address stays the same while the map grows. The bare
    // pointers in byType_ rely on such stable addresses.
    std::map<std::string, std::unique_ptr<TypeInfo>> types_;
    std::map<std::type_index, const TypeInfo*> byType_;
};

// ---- value codecs -------------------------------------------------------------------------

std::string jsonTypeName(const Json& j);
// The non-const reference means the member's type must match exactly: an unsigned or long field
// finds no overload and fails to compile until one is added. For types listed here these plain
// functions win over the record template further down, even though Vec2 or std::string are classes
// too.
void readValue(bool& v, const Json& j, FieldContext&);
void readValue(int& v, const Json& j, FieldContext&);
void readValue(float& v, const Json& j, FieldContext&);
void readValue(double& v, const Json& j, FieldContext&);
void readValue(std::string& v, const Json& j, FieldContext&);
void readValue(Vec2& v, const Json& j, FieldContext&);
void readValue(Vec3& v, const Json& j, FieldContext&);
void readValue(Vec4& v, const Json& j, FieldContext&);
void readValue(Quat& v, const Json& j, FieldContext&);
void readValue(Color& v, const Json& j, FieldContext&);
void readValue(KeyCode& v, const Json& j, FieldContext&);
void readValue(Call& v, const Json& j, FieldContext&);
void readValue(std::shared_ptr<Template>& v, const Json& j, FieldContext&);
void readValue(std::shared_ptr<Material>& v, const Json& j, FieldContext&);
void readValue(std::shared_ptr<Texture>& v, const Json& j, FieldContext&);
void readValue(std::shared_ptr<AudioClip>& v, const Json& j, FieldContext&);
void readValue(Ref<GameObject>& v, const Json& j, FieldContext&);
void readValue(Ref<Transform>& v, const Json& j, FieldContext&);
// Reads a component reference: {"ref": path} (the first component of the wanted type) or
// {"ref": path, "component": "Type"}.
Component* readComponentRef(const Json& j, FieldContext&, const std::function<bool(Component*)>& accepts,
                            const char* wanted);

// Keep the overloads for numbers and strings above the templates that call them. Their argument
// types don't belong to this namespace, so a template such as the one for std::vector finds only
// the overloads declared before it.
Json writeValue(bool v);
Json writeValue(int v);
Json writeValue(float v);
Json writeValue(double v);
Json writeValue(const std::string& v);
Json writeValue(const Vec2& v);
Json writeValue(const Vec3& v);
Json writeValue(const Vec4& v);
Json writeValue(const Quat& v);
Json writeValue(const Color& v);
Json writeValue(const KeyCode& v);
Json writeValue(const Call& v);
Json writeValue(const std::shared_ptr<Template>& v);
Json writeValue(const std::shared_ptr<Material>& v);
Json writeValue(const std::shared_ptr<Texture>& v);
Json writeValue(const std::shared_ptr<AudioClip>& v);
Json writeObjectRef(const GameObject* o);

template <class T>
void readValue(Ref<T>& v, const Json& j, FieldContext& ctx) {
    // References to GameObject and Transform have their own overloads above, which are preferred
    // for an exact match. The assertion depends on T, so it fires only if this template is really
    // instantiated for one of those two.
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
        static_assert(!sizeof(T), "handled by overloads");
    } else {
        // The predicate keeps readComponentRef free of templates: it does the lookup, and only the
        // type test depends on T.
        Component* c = readComponentRef(
            j, ctx, [](Component* x) { return x->is<T>(); }, typeid(T).name());
        v.reset(c ? GameObject::componentCast<T>(c) : nullptr);
    }
}
template <class T>
Json writeValue(const Ref<T>& v) {
    if (!v) return Json();
    if constexpr (std::is_same_v<T, GameObject>) {
        return writeObjectRef(v.get());
    } else {
        // Only the owning object is handed on, so the result doesn't record which of its
        // components was referenced.
        return writeObjectRef(&v->gameObject());
    }
}

// Enums register their member names with REVLINE_ENUM.
template <class E>
struct EnumNames {
    // A function-local static is built on first use, so an enum registrar in whichever source file
    // runs first finds a live list.
    static std::vector<std::pair<std::string, E>>& list() {
        static std::vector<std::pair<std::string, E>> l;
        return l;
    }
};
template <class E>
requires std::is_enum_v<E>
void readValue(E& v, const Json& j, FieldContext&) {
    if (j.is_string()) {
        // The first matching name wins. Two names may share one value, and both can then be read.
        for (auto& [n, e] : EnumNames<E>::list())
            if (n == j.get<std::string>()) {
                v = e;
                return;
            }
    }
    // By name only: a number would let any value in, named or not.
    std::string names;
    // Joins the names for the error message; the separator is skipped while the string is empty,
    // so Left and Right give "Left, Right".
    for (auto& [n, e] : EnumNames<E>::list()) names += (names.empty() ? "" : ", ") + n;
    if (j.is_string()) throw FieldError("unknown value \"" + j.get<std::string>() + "\" (one of: " + names + ")");
    throw FieldError("expected a name (one of: " + names + "), got " + j.dump());
}
template <class E>
requires std::is_enum_v<E> Json writeValue(E v) {
    // If several names share the value, the one registered first is written.
    for (auto& [n, e] : EnumNames<E>::list())
        if (e == v) return n;
    return static_cast<int>(v);
}

// Plain structs (records) register their fields with REVLINE_RECORD.
template <class R>
struct RecordFields {
    struct Entry {
        std::string name;
        std::function<void(R&, const Json&, FieldContext&)> read;
        std::function<Json(const R&)> write;
    };
    // Built on first use for the same reason as EnumNames::list, and shared by every source file
    // that uses R.
    static std::vector<Entry>& list() {
        static std::vector<Entry> l;
        return l;
    }
};
// The fallback for class types: more specialised templates, such as those for Ref and std::vector,
// are chosen before it. A struct that was never registered still compiles here, but its field list
// is empty, so any key is refused. Only keys present in j are touched; other members keep the
// values they had.
template <class R>
requires std::is_class_v<R>
void readValue(R& v, const Json& j, FieldContext& ctx) {
    auto& fields = RecordFields<R>::list();
    if (!j.is_object()) throw FieldError("expected an object of fields, got " + jsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        const typename RecordFields<R>::Entry* found = nullptr;
        // There is no early exit, so if two entries share a name the later one is used. writeValue
        // agrees, because the later entry overwrites the earlier one under the same key.
        for (auto& f : fields)
            if (f.name == it.key()) found = &f;
        if (!found) throw FieldError("unknown field \"" + it.key() + "\"");
        try {
            found->read(v, it.value(), ctx);
        } catch (const FieldError& e) {
            // Puts the key in front of the inner message, so nested records build up a path such
            // as "body: size: ...".
            throw FieldError(it.key() + ": " + e.what());
        }
    }
}
template <class R>
requires std::is_class_v<R> Json writeValue(const R& v) {
    Json out = Json::object();
    for (auto& f : RecordFields<R>::list()) out[f.name] = f.write(v);
    return out;
}

template <class T>
void readValue(std::vector<T>& v, const Json& j, FieldContext& ctx) {
    if (!j.is_array()) throw FieldError("expected a list, got " + jsonTypeName(j));
    // Filled separately and moved into v only after each entry has been read, so a failure
    // part-way leaves the existing list unchanged. The new list replaces the old one; it isn't
    // merged with it.
    std::vector<T> out;
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        T item{};
        try {
            // A null entry keeps its place as a default-constructed item, so [1, null, 3] read as
            // ints gives 1, 0, 3.
            if (!j[i].is_null()) readValue(item, j[i], ctx);
        } catch (const FieldError& e) {
            throw FieldError("[" + std::to_string(i) + "]: " + e.what());
        }
        out.push_back(std::move(item));
    }
    v = std::move(out);
}
template <class T>
Json writeValue(const std::vector<T>& v) {
    Json out = Json::array();
    for (auto& item : v) out.push_back(writeValue(item));
    return out;
}

// ---- registration -----------------------------------------------------------------------------

namespace reflect {

// The values a number field accepts from scene data (and from the runner's `set`), both ends
// included; a list field applies it to each entry.
struct ValueRange {
    double lo;
    double hi;
};

// Decides at compile time whether within() may be used. bool counts as arithmetic; enums don't,
// and neither does a list of lists, because only one level of std::vector is unwrapped.
template <class M>
struct Rangeable : std::bool_constant<std::is_arithmetic_v<M>> {};
template <class V>
struct Rangeable<std::vector<V>> : std::bool_constant<std::is_arithmetic_v<V>> {};

template <class C, class M>
struct FieldSpec {
    M C::*member;
    const char* name;
    // Empty means the field has no limits.
    std::optional<ValueRange> range;
    // field(&T::x, "x").within(0, 4): anything else is refused, naming the field.
    FieldSpec within(double lo, double hi) const {
        static_assert(Rangeable<M>::value, "a range applies to numbers and lists of numbers");
        // Works on a copy, so the spec it is called on stays as it was. Calling within() again on
        // the result replaces the range.
        FieldSpec f = *this;
        f.range = ValueRange{lo, hi};
        return f;
    }
};
// C is the class that declares the member, which may be a base of the registered type: &Derived::x
// has type M Base::* when x comes from Base. The overload with two member pointers is told apart
// by its argument count.
template <class C, class M>
FieldSpec<C, M> field(M C::*member, const char* name) {
    return {member, name, std::nullopt};
}

// field(&T::part, &Part::x, "x"): a field of a plain struct member of T, named in scene data as one
// of T's own (two members of one struct type can each take their own names).
template <class C, class S, class M>
struct MemberFieldSpec {
    S C::*outer;
    M S::*inner;
    const char* name;
};
template <class C, class S, class M>
MemberFieldSpec<C, S, M> field(S C::*outer, M S::*inner, const char* name) {
    return {outer, inner, name};
}

void checkRange(double v, const ValueRange& r);
template <class V>
void checkRange(const std::vector<V>& v, const ValueRange& r) {
    // Stops at the first entry out of range and names its index: {1, 9} against 0 to 4 fails with
    // "[1]: ...".
    for (size_t i = 0; i < v.size(); ++i) {
        try {
            // The cast selects the plain double overload for each element type.
            checkRange(static_cast<double>(v[i]), r);
        } catch (const FieldError& e) {
            throw FieldError("[" + std::to_string(i) + "]: " + e.what());
        }
    }
}

template <class C, class Get, class Set>
struct PropSpec {
    const char* name;
    Get get;
    Set set;
};
// A field read and written through accessors.
template <class C, class Get, class Set>
PropSpec<C, Get, Set> prop(const char* name, Get get, Set set) {
    return {name, get, set};
}

template <class C, class F>
struct OpSpec {
    const char* name;
    F fn;
};
// Matches non-const methods only. A return value is allowed but is dropped when the operation is
// invoked.
template <class C, class R, class... A>
OpSpec<C, R (C::*)(A...)> op(const char* name, R (C::*fn)(A...)) {
    return {name, fn};
}

template <class B>
struct BaseSpec {
    const char* name;
};
// The name must be the one the base was registered under, which is the first argument of its
// REVLINE_COMPONENT exactly as written.
template <class B>
BaseSpec<B> base(const char* name) {
    return {name};
}

template <class T, class B>
void apply(TypeInfo& info, const BaseSpec<B>& b) {
    // There is a single slot, so a second base in the same registration replaces the first.
    info.baseName = b.name;
}

template <class T, class C, class M>
void apply(TypeInfo& info, const FieldSpec<C, M>& f) {
    // Copied out because the closures live as long as the registry entry, while the spec belongs
    // to a temporary tuple that is gone once the registrar has been built.
    auto member = f.member;
    auto range = f.range;
    info.fields.push_back(FieldInfo{f.name,
                                    [member, range](Component& c, const Json& j, FieldContext& ctx) {
                                        // Casts down to T first and then up to C. C may be a base
                                        // of T that isn't itself a Component, and a direct cast
                                        // from Component to it would not compile.
                                        M& target = static_cast<C&>(static_cast<T&>(c)).*member;
                                        if constexpr (Rangeable<M>::value) {
                                            if (range) {
                                                // Checked before it is set, so a refused value never reaches the component.
                                                M value = target;
                                                readValue(value, j, ctx);
                                                checkRange(value, *range);
                                                target = std::move(value);
                                                return;
                                            }
                                        }
                                        // Reads straight into the live member, so a record field
                                        // given only some of its keys keeps the current values of
                                        // the others.
                                        readValue(target, j, ctx);
                                    },
                                    [member](const Component& c) -> Json {
                                        return writeValue(static_cast<const C&>(static_cast<const T&>(c)).*member);
                                    }});
}

template <class T, class C, class S, class M>
void apply(TypeInfo& info, const MemberFieldSpec<C, S, M>& f) {
    auto outer = f.outer;
    auto inner = f.inner;
    info.fields.push_back(FieldInfo{f.name,
                                    [outer, inner](Component& c, const Json& j, FieldContext& ctx) {
                                        // Follows the two member pointers in turn, first to the
                                        // struct inside the component and then to the value inside
                                        // that struct. The read goes directly into that value; the
                                        // struct's other members are not touched.
                                        readValue((static_cast<C&>(static_cast<T&>(c)).*outer).*inner, j, ctx);
                                    },
                                    [outer, inner](const Component& c) -> Json {
                                        return writeValue((static_cast<const C&>(static_cast<const T&>(c)).*outer).*
                                                          inner);
                                    }});
}

template <class T, class C, class Get, class Set>
void apply(TypeInfo& info, const PropSpec<C, Get, Set>& p) {
    auto get = p.get;
    auto set = p.set;
    info.fields.push_back(FieldInfo{p.name,
                                    [set](Component& c, const Json& j, FieldContext& ctx) {
                                        using V =
                                            std::decay_t<decltype((static_cast<const C&>(c).*std::declval<Get>())())>;
                                        // V is the getter's return type without const or
                                        // reference, so a getter returning const std::string&
                                        // gives a std::string; the getter itself isn't called
                                        // here. The value starts from its default and not from the
                                        // current one, so for a record property, keys left out of
                                        // the data reach the setter as defaults. If reading
                                        // throws, the setter is never called.
                                        V value{};
                                        readValue(value, j, ctx);
                                        (static_cast<C&>(static_cast<T&>(c)).*set)(value);
                                    },
                                    [get](const Component& c) -> Json {
                                        return writeValue((static_cast<const C&>(static_cast<const T&>(c)).*get)());
                                    }});
}

// These convert the JSON argument of an operation to the method's parameter type, one function for
// each Arg kind other than None.
int opIntArg(const Json& j);
float opFloatArg(const Json& j);
std::string opStringArg(const Json& j);
bool opBoolArg(const Json& j);

template <class T, class C, class R, class... A>
void apply(TypeInfo& info, const OpSpec<C, R (C::*)(A...)>& o) {
    auto fn = o.fn;
    OpInfo op;
    op.name = o.name;
    // The JSON argument is ignored here, so an event that carries a value can still be bound to a
    // method that takes none.
    if constexpr (sizeof...(A) == 0) {
        op.arg = OpInfo::Arg::None;
        op.invoke = [fn](Component& c, const Json&) { (static_cast<C&>(static_cast<T&>(c)).*fn)(); };
    } else {
        static_assert(sizeof...(A) == 1, "operations take at most one argument");
        using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
        // The match is exact after decay: a double or unsigned parameter is not converted to one
        // of the four supported types but reaches the assertion in the last branch.
        if constexpr (std::is_same_v<Arg, int>) {
            op.arg = OpInfo::Arg::Int;
            op.invoke = [fn](Component& c, const Json& j) { (static_cast<C&>(static_cast<T&>(c)).*fn)(opIntArg(j)); };
        } else if constexpr (std::is_same_v<Arg, float>) {
            op.arg = OpInfo::Arg::Float;
            op.invoke = [fn](Component& c, const Json& j) { (static_cast<C&>(static_cast<T&>(c)).*fn)(opFloatArg(j)); };
        } else if constexpr (std::is_same_v<Arg, std::string>) {
            op.arg = OpInfo::Arg::String;
            op.invoke = [fn](Component& c, const Json& j) {
                (static_cast<C&>(static_cast<T&>(c)).*fn)(opStringArg(j));
            };
        } else if constexpr (std::is_same_v<Arg, bool>) {
            op.arg = OpInfo::Arg::Bool;
            op.invoke = [fn](Component& c, const Json& j) { (static_cast<C&>(static_cast<T&>(c)).*fn)(opBoolArg(j)); };
        } else {
            // Depends on Arg so that it fails only when this branch is chosen; a plain false could
            // be rejected even if the branch were never used.
            static_assert(!sizeof(Arg), "unsupported operation argument type");
        }
    }
    info.ops.push_back(std::move(op));
}

// Accepts only the simple field(&R::x, "x") form, so a prop, op, base or two-pointer field inside
// REVLINE_RECORD doesn't compile. C may be a base of R, since r.*member converts to it implicitly.
template <class R, class C, class M>
void applyRecord(const FieldSpec<C, M>& f) {
    auto member = f.member;
    RecordFields<R>::list().push_back(
        {f.name, [member](R& r, const Json& j, FieldContext& ctx) { readValue(r.*member, j, ctx); },
         [member](const R& r) -> Json { return writeValue(r.*member); }});
}

}  // namespace reflect

void addCommonFields(TypeInfo& info);

// Its constructor does all the work; the object holds no state afterwards. make is a callable, so
// the specs are built only when the registrar runs.
template <class T>
struct ComponentRegistrar {
    template <class MakeSpecs>
    ComponentRegistrar(const char* name, MakeSpecs make) {
        TypeInfo info;
        info.name = name;
        // An abstract T can't be passed to make_unique, so the branch is dropped at compile time
        // and create stays empty. Test create before calling it.
        if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::make_unique<T>(); };
        info.isInstance = [](const Component& c) { return c.is<T>(); };
        info.cppType = &typeid(T);
        ComponentClass::of<T>();
        // Must come before the specs are applied for whatever it appends to be listed ahead of the
        // type's own fields.
        addCommonFields(info);
        // Calls the apply overload matching each spec. The comma fold runs left to right, so
        // fields and operations keep the order in which they were written.
        std::apply([&](auto&&... text) { (reflect::apply<T>(info, text), ...); }, make());
        // Comes last because info is moved from; anything added to it afterwards would not be
        // registered.
        TypeRegistry::instance().add(std::move(info));
    }
};

// Appends to a list shared by the whole program, so REVLINE_RECORD belongs in one source file. In
// a header, each file including it would add the same fields again.
template <class R>
struct RecordRegistrar {
    template <class MakeSpecs>
    explicit RecordRegistrar(MakeSpecs make) {
        std::apply([&](auto&&... text) { (reflect::applyRecord<R>(text), ...); }, make());
    }
};

// Appends without looking for duplicates, so like a record an enum should be registered in one
// source file. The order given is the order in which the names are listed in errors.
template <class E>
struct EnumRegistrar {
    EnumRegistrar(std::initializer_list<std::pair<const char*, E>> names) {
        for (auto& [n, e] : names) EnumNames<E>::list().emplace_back(n, e);
    }
};

}  // namespace revline

// The extra level is needed because ## pastes its operands unexpanded. Going through
// REVLINE_CONCAT turns __LINE__ into its number first, so registrations on different lines of one
// file get different variable names. Without it, a second REVLINE_COMPONENT in the file would
// redefine the first one's variable. Equal line numbers in different source files don't clash,
// because the macros place the variables in unnamed namespaces.
#define REVLINE_CONCAT_INNER(a, b) a##b
#define REVLINE_CONCAT(a, b) REVLINE_CONCAT_INNER(a, b)

// REVLINE_COMPONENT(Type, field(&Type::x, "x"), op("Do", &Type::Do), base<Base>("Base"))
#define REVLINE_COMPONENT(Type, ...)                                                                  \
    namespace {                                                                                       \
    const ::revline::ComponentRegistrar<Type> REVLINE_CONCAT(revlineRegistrar_, __LINE__)(#Type, [] { \
        using namespace ::revline::reflect;                                                           \
        return std::make_tuple(__VA_ARGS__);                                                          \
    });                                                                                               \
    }

// REVLINE_RECORD(Type, field(&Type::x, "x"), ...)
#define REVLINE_RECORD(Type, ...)                                                        \
    namespace {                                                                          \
    const ::revline::RecordRegistrar<Type> REVLINE_CONCAT(revlineRecord_, __LINE__)([] { \
        using namespace ::revline::reflect;                                              \
        return std::make_tuple(__VA_ARGS__);                                             \
    });                                                                                  \
    }

// REVLINE_ENUM(Type, {"Name", Type::Name}, ...)
#define REVLINE_ENUM(Type, ...)                                                                 \
    namespace {                                                                                 \
    const ::revline::EnumRegistrar<Type> REVLINE_CONCAT(revlineEnum_, __LINE__)({__VA_ARGS__}); \
    }
