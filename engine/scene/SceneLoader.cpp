/*
 * Turns scene JSON into trees of game objects in two passes. ObjectBuilder first creates the
 * objects and queues the JSON of their components; applyFields then reads the queued fields
 * through a BuildContext, which resolves the names of objects, templates, materials and assets.
 * The queue only borrows the JSON and the components, so both must stay in place until applyFields
 * has run. SceneLoader::build does this for a scene's objects and then for a trial copy of its
 * templates, and buildTemplate does it again for a copy at run time. Building reports problems as
 * SceneError, while setLiveField lets a reader's FieldError through.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/files/FileAccess.h"
#include "engine/scene/MappedFile.h"
#include "engine/scene/PlainJson.h"

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

namespace revline {

namespace {

// A root has depth 0 and only a depth above this fails, so 65 levels are accepted. The limit
// bounds the recursion of buildObject.
constexpr int kMaxDepth = 64;

// Tries readPlainJson first and falls back to the full parser when that gives no value. Malformed
// text therefore gets its error, with a position, from the full parser.
Json parseJson(const std::string& file, std::string_view text) {
    if (std::optional<Json> plain = readPlainJson(text)) return std::move(*plain);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        size_t line = 1, col = 1;
        const size_t upto = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        for (size_t i = 0; i < upto; ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        std::string msg = e.what();
        // Drops the library's bracketed exception id, which is spelled with an underscore and so
        // doesn't match here.
        if (auto p = msg.find("parse error"); p != std::string::npos) msg = msg.substr(p);
        throw SceneError(file + ":" + std::to_string(line) + ":" + std::to_string(col) + ": malformed JSON: " + msg);
    } catch (const Json::exception& e) {
        // e.g. a number too large for any type
        throw SceneError(file + ": malformed JSON: " + e.what());
    }
}

Json parseFile(const std::string& file) {
    MappedFile bytes;
    std::string problem;
    if (!bytes.open(file, files::kContentLimit, problem)) throw SceneError(file + ": " + problem);
    return parseJson(file, bytes.text());
}

// Matches parts[i] onwards against the descendants of o; with no parts left, o itself is the
// answer. Names need not be unique among siblings: if two children are called "Car" and only the
// second has a "Wheel", "Car/Wheel" backs out of the first and finds the second.
GameObject* findBelow(GameObject& o, const std::vector<std::string>& parts, size_t i) {
    if (i == parts.size()) return &o;
    for (auto& c : o.children())
        if (c->name == parts[i])
            if (GameObject* f = findBelow(*c, parts, i + 1)) return f;
    return nullptr;
}

// An empty path gives no parts, and a trailing slash adds none: "a/b/" gives "a" and "b". A
// leading or doubled slash gives an empty part, which matches no object built here because
// buildObject refuses empty names.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) parts.push_back(part);
    return parts;
}

// Searches a scene's own list of roots, so it works before the scene is part of the running world.
// The check for no parts guards the use of parts[0].
GameObject* findInRoots(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& path) {
    const auto parts = splitPath(path);
    if (parts.empty()) return nullptr;
    for (auto& r : roots)
        if (r->name == parts[0])
            if (GameObject* f = findBelow(*r, parts, 1)) return f;
    return nullptr;
}

// Resolves references while a scene or a template copy is being built.
class BuildContext : public FieldContext {
public:
    // Either table may be null; looking up a name in it then finds nothing.
    BuildContext(Engine& e, std::shared_ptr<const MaterialTable> m, std::shared_ptr<const TemplateTable> t)
        : engine_(e), materials_(std::move(m)), templates_(std::move(t)) {}

    // Set by the creator before fields are read; while unset, no object is found. The functions
    // assigned in this code capture locals by reference, so a context must not be used after those
    // locals are gone.
    std::function<GameObject*(const std::string&)> lookup;

    GameObject* findObject(const std::string& path) override { return lookup ? lookup(path) : nullptr; }
    std::shared_ptr<Template> findTemplate(const std::string& name) override {
        if (!templates_) return nullptr;
        auto it = templates_->find(name);
        return it == templates_->end() ? nullptr : it->second;
    }
    std::shared_ptr<Material> findMaterial(const std::string& name) override {
        if (!materials_) return nullptr;
        auto it = materials_->find(name);
        return it == materials_->end() ? nullptr : it->second;
    }
    // A failed load throws, so the caller can put the field's path in front of the message. The
    // find methods above return null instead and leave the decision to the reader of the field.
    std::shared_ptr<AudioClip> loadClip(const std::string& text) override {
        std::string error;
        auto clip = engine_.assets().loadClip(text, error);
        if (!clip) throw FieldError(error);
        return clip;
    }
    std::shared_ptr<Texture> loadTexture(const std::string& text) override {
        std::string error;
        auto texture = engine_.assets().loadTexture(text, error);
        if (!texture) throw FieldError(error);
        return texture;
    }

private:
    Engine& engine_;
    std::shared_ptr<const MaterialTable> materials_;
    std::shared_ptr<const TemplateTable> templates_;
};

// A component whose fields still have to be read. The component belongs to its GameObject and data
// points into the JSON given to buildObject, so neither may be destroyed or moved before
// applyFields; the path is a copy, kept for error messages.
struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const Json* data;
    std::string objectPath;
};

// Builds objects from their descriptions; fields are applied in a second pass once every object
// exists, so references may point forwards.
class ObjectBuilder {
public:
    ObjectBuilder(Engine& e, std::string file) : engine_(e), file_(std::move(file)) {}

    // An empty where, as for a root whose name isn't known yet, is left out together with its
    // colon.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw SceneError(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    // Builds one object and, by recursion, its children. Tag, active, layer and transform are set
    // at once because they refer to nothing else; component fields are only queued. Until the name
    // has been checked, errors can only name the parent.
    std::unique_ptr<GameObject> buildObject(const Json& d, const std::string& parentPath, int depth) {
        if (depth > kMaxDepth) fail(parentPath, "objects nested deeper than " + std::to_string(kMaxDepth));
        if (!d.is_object()) fail(parentPath, "an object description must be a JSON object, got " + jsonTypeName(d));
        if (!d.contains("name") || !d["name"].is_string()) fail(parentPath, "object without a \"name\" string");
        const std::string name = d["name"].get<std::string>();
        // A slash separates the parts of a path, so a name holding one could never be found by
        // findBelow.
        if (name.empty() || name.find('/') != std::string::npos) fail(parentPath, "bad object name \"" + name + "\"");
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        static const std::set<std::string> keys = {"name",      "tag",        "active",  "layer",
                                                   "transform", "components", "children"};
        // Unknown keys are errors, so a misspelt "childen" stops the load instead of silently
        // dropping the children.
        for (auto it = d.begin(); it != d.end(); ++it)
            if (!keys.count(it.key())) fail(path, "unknown key \"" + it.key() + "\"");

        auto obj = std::make_unique<GameObject>(engine_, name);
        if (d.contains("tag")) {
            if (!d["tag"].is_string()) fail(path, "tag: expected a string");
            obj->setTag(d["tag"].get<std::string>());
        }
        if (d.contains("active")) {
            if (!d["active"].is_boolean()) fail(path, "active: expected true or false");
            obj->setActive(d["active"].get<bool>());
        }
        if (d.contains("layer")) {
            if (!d["layer"].is_number_integer()) fail(path, "layer: expected an integer");
            obj->layer = d["layer"].get<int>();
        }
        if (d.contains("transform")) readTransform(*obj, d["transform"], path);
        if (d.contains("components")) {
            const Json& comps = d["components"];
            if (!comps.is_array()) fail(path, "components: expected a list");
            for (size_t i = 0; i < comps.size(); ++i) {
                const Json& c = comps[i];
                const std::string where = path + ": components[" + std::to_string(i) + "]";
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    fail(where.substr(file_.size() ? 0 : 0), "a component needs a \"type\" string");
                const std::string type = c["type"].get<std::string>();
                const TypeInfo* info = TypeRegistry::instance().find(type);
                // An object already has its transform, which is filled from the "transform" key,
                // so listing one as a component is refused like an unknown type.
                if (!info || type == "Transform")
                    fail(path + ": components[" + std::to_string(i) + "]", "unknown component type \"" + type + "\"");
                if (!info->create) fail(path + ": " + type, "\"" + type + "\" is abstract and cannot be created");
                std::unique_ptr<Component> comp = info->create();
                // The object takes ownership here; the raw pointer is kept for the second pass.
                Component* raw = obj->attach(std::move(comp));
                // &c points into the caller's JSON, which must therefore stay unchanged until
                // applyFields is done.
                pending_.push_back({raw, info, &c, path});
            }
        }
        if (d.contains("children")) {
            const Json& ch = d["children"];
            if (!ch.is_array()) fail(path, "children: expected a list");
            for (const Json& c : ch) {
                std::unique_ptr<GameObject> child = buildObject(c, path, depth + 1);
                attachChild(*obj, std::move(child));
            }
        }
        return obj;
    }

    // Second pass, to be run once the objects are where the context's lookup can find them.
    // Components are handled in the order they were queued: an object's own before those of its
    // children. The queue is emptied at the end, so a second call does nothing.
    void applyFields(FieldContext& ctx) {
        for (auto& p : pending_) {
            for (auto it = p.data->begin(); it != p.data->end(); ++it) {
                // Already used by buildObject to choose the component's class; it is not a field.
                if (it.key() == "type") continue;
                const FieldInfo* f = p.type->findField(it.key());
                if (!f) fail(p.objectPath, p.type->name + "." + it.key() + ": unknown field");
                try {
                    f->read(*p.component, it.value(), ctx);
                } catch (const FieldError& e) {
                    fail(p.objectPath, p.type->name + "." + it.key() + ": " + e.what());
                } catch (const Json::exception& e) {
                    // A reader that asks the JSON library for the wrong type gets the library's
                    // own exception; it is turned into a SceneError that still names the component
                    // and field.
                    fail(p.objectPath, p.type->name + "." + it.key() + ": " + e.what());
                }
            }
        }
        pending_.clear();
    }

private:
    static void attachChild(GameObject& parent, std::unique_ptr<GameObject> child);

    // Runs during the first pass, which is possible because these values are read with
    // NoReferences. A value is read into a local and then handed to the setter, so a failed read
    // leaves that part of the transform as it was.
    void readTransform(GameObject& obj, const Json& t, const std::string& path) {
        if (!t.is_object()) fail(path, "transform: expected an object");
        NoReferences none;
        for (auto it = t.begin(); it != t.end(); ++it) {
            try {
                Transform& tr = obj.transform();
                if (it.key() == "position") {
                    Vec3 v = tr.localPosition();
                    readValue(v, it.value(), none);
                    tr.setLocalPosition(v);
                } else if (it.key() == "rotation") {
                    Quat q = tr.localRotation();
                    readValue(q, it.value(), none);
                    tr.setLocalRotation(q);
                } else if (it.key() == "scale") {
                    Vec3 v = tr.localScale();
                    readValue(v, it.value(), none);
                    tr.setLocalScale(v);
                } else {
                    fail(path, "transform: unknown key \"" + it.key() + "\"");
                }
            } catch (const FieldError& e) {
                fail(path, "transform." + it.key() + ": " + e.what());
            }
        }
    }

    Engine& engine_;
    // Starts the error messages; for templates it also holds the template's name after the file.
    std::string file_;
    std::vector<PendingFields> pending_;
};

}  // namespace

// GameObject keeps its hierarchy private; the builder is its friend.
class SceneBuilder {
public:
    // The transform's reference is taken before the child is moved into the list; it stays valid
    // because only the owning pointer moves, not the object. parentChanged comes last, when parent
    // and child are linked both ways.
    static void attach(GameObject& parent, std::unique_ptr<GameObject> child) {
        child->parent_ = &parent;
        Transform& t = child->transform();
        parent.children_.push_back(std::move(child));
        t.parentChanged();
    }
};

// Defined down here because it needs SceneBuilder to be complete.
void ObjectBuilder::attachChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    SceneBuilder::attach(parent, std::move(child));
}

Json SceneLoader::readJson(const std::string& file) { return parseFile(file); }

// Returns the names in file order; the set serves only to spot duplicates.
std::vector<std::string> SceneLoader::readCatalogue(const std::string& contentDir) {
    const std::string file = contentDir + "/scenes.json";
    const Json j = parseFile(file);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw SceneError(file + ": expected {\"scenes\": [\"Name\", ...]}");
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const Json& n : j["scenes"]) {
        if (!n.is_string() || n.get<std::string>().empty())
            throw SceneError(file + ": scenes: every entry must be a scene name");
        const std::string name = n.get<std::string>();
        // Refuses separators and "..", so a name can't carry path steps. The test is for the two
        // dots anywhere, so "a..b" is refused too.
        if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
            throw SceneError(file + ": scenes: bad scene name \"" + name + "\"");
        if (!seen.insert(name).second) throw SceneError(file + ": scenes: duplicate scene name \"" + name + "\"");
        names.push_back(name);
    }
    if (names.empty()) throw SceneError(file + ": scenes: the catalogue is empty");
    return names;
}

// Reads the materials before any other table exists, so the context gets none and serves mainly to
// load textures. Errors inside a material are thrown as FieldError and gain the file, material and
// key below, as in "materials.Paint.tile: ...".
static std::shared_ptr<MaterialTable> readMaterials(Engine& engine, const std::string& file, const Json& m) {
    auto table = std::make_shared<MaterialTable>();
    if (!m.is_object()) throw SceneError(file + ": materials: expected an object of name -> material");
    BuildContext ctx(engine, nullptr, nullptr);
    for (auto it = m.begin(); it != m.end(); ++it) {
        const std::string where = file + ": materials." + it.key();
        if (!it.value().is_object()) throw SceneError(where + ": expected an object");
        auto mat = std::make_shared<Material>();
        mat->name = it.key();
        for (auto f = it.value().begin(); f != it.value().end(); ++f) {
            try {
                if (f.key() == "color") {
                    readValue(mat->color, f.value(), ctx);
                } else if (f.key() == "emission") {
                    readValue(mat->emission, f.value(), ctx);
                } else if (f.key() == "tile") {
                    readValue(mat->tile, f.value(), ctx);
                    // Zero is accepted; only negative sizes are errors.
                    if (mat->tile.x < 0 || mat->tile.y < 0) throw FieldError("expected two sizes of 0 or more");
                } else if (f.key() == "specular") {
                    if (!f.value().is_number()) throw FieldError("expected a number from 0 to 1");
                    // Numbers outside the range are clamped, not refused: 1.5 becomes 1.
                    mat->specular = std::clamp(f.value().get<float>(), 0.0f, 1.0f);
                } else if (f.key() == "textures") {
                    if (!f.value().is_object()) throw FieldError("expected an object of property -> texture");
                    for (auto t = f.value().begin(); t != f.value().end(); ++t) {
                        if (!t.value().is_string()) throw FieldError(t.key() + ": expected a texture name");
                        mat->textures[t.key()] = ctx.loadTexture(t.value().get<std::string>());
                    }
                } else {
                    throw FieldError("unknown key");
                }
            } catch (const FieldError& e) {
                throw SceneError(where + "." + f.key() + ": " + e.what());
            }
        }
        (*table)[it.key()] = mat;
    }
    return table;
}

// Order matters: materials come first because the templates share them, then the templates, then
// the objects, whose fields may name either. root must live until applyFields has run, as the
// queue points into it. Any exception discards the partly built scene with its owning pointer.
std::unique_ptr<PreparedScene> SceneLoader::build(Engine& engine, const std::string& file, const std::string& name,
                                                  int buildIndex) {
    Json root = parseFile(file);
    if (!root.is_object()) throw SceneError(file + ": a scene file must be a JSON object");
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "materials" && it.key() != "templates" && it.key() != "objects")
            throw SceneError(file + ": unknown key \"" + it.key() + "\"");

    auto scene = std::make_unique<PreparedScene>();
    scene->name = name;
    scene->buildIndex = buildIndex;
    auto materials =
        root.contains("materials") ? readMaterials(engine, file, root["materials"]) : std::make_shared<MaterialTable>();
    scene->materials = materials;

    auto templates = std::make_shared<TemplateTable>();
    if (root.contains("templates")) {
        Json& t = root["templates"];
        if (!t.is_object()) throw SceneError(file + ": templates: expected an object of name -> object");
        for (auto it = t.begin(); it != t.end(); ++it) {
            if (!it.value().is_object()) throw SceneError(file + ": templates." + it.key() + ": expected an object");
            auto tpl = std::make_shared<Template>();
            tpl->name = it.key();
            tpl->file = file;
            tpl->data = std::move(it.value());  // the scene's objects never read them
            // buildObject insists on a name, so a template stored under "Cone" without one builds
            // an object called "Cone".
            if (!tpl->data.contains("name")) tpl->data["name"] = it.key();
            tpl->materials = materials;
            // A weak reference, as the lock() in buildTemplate shows: the table owns its
            // templates, and an owning pointer back would keep them alive for ever.
            tpl->templates = templates;
            (*templates)[it.key()] = tpl;
        }
    }
    scene->templates = templates;

    ObjectBuilder builder(engine, file);
    if (root.contains("objects")) {
        const Json& objs = root["objects"];
        if (!objs.is_array()) throw SceneError(file + ": objects: expected a list");
        for (const Json& o : objs) scene->roots.push_back(builder.buildObject(o, "", 0));
    }
    BuildContext ctx(engine, materials, templates);
    // Looks in the scene being built, not in the engine's world. The roots are complete by now, so
    // objects may refer to one another in either direction.
    ctx.lookup = [&](const std::string& path) { return findInRoots(scene->roots, path); };
    builder.applyFields(ctx);

    // Templates are checked now, so a bad one is a load error rather than a surprise mid-drive.
    for (auto& [tname, tpl] : *templates) {
        ObjectBuilder tb(engine, file + ": templates." + tname);
        // A trial copy that is thrown away at the end of the loop step; only the errors it raises
        // matter.
        auto copy = tb.buildObject(tpl->data, "", 0);
        GameObject* rootObj = copy.get();
        BuildContext tctx(engine, materials, templates);
        // Tries the path below the copy's root, then as a path starting with the root's own name,
        // then in the scene. In a copy named "Car", "Wheel" is found by the first step and
        // "Car/Wheel" usually by the second. An empty path has no parts and gives the root itself.
        tctx.lookup = [&](const std::string& path) -> GameObject* {
            const auto parts = splitPath(path);
            if (GameObject* f = findBelow(*rootObj, parts, 0)) return f;
            if (!parts.empty() && parts[0] == rootObj->name)
                if (GameObject* f = findBelow(*rootObj, parts, 1)) return f;
            return findInRoots(scene->roots, path);
        };
        tb.applyFields(tctx);
    }
    return scene;
}

// Works like the trial in build, but falls back to the running world instead of the scene's roots.
// The caller owns the returned copy, which has not been added to the world here. If the template
// table is already gone, lock() gives null and template names resolve to nothing.
std::unique_ptr<GameObject> SceneLoader::buildTemplate(Engine& engine, const Template& t) {
    ObjectBuilder builder(engine, t.file + ": templates." + t.name);
    auto copy = builder.buildObject(t.data, "", 0);
    GameObject* rootObj = copy.get();
    BuildContext ctx(engine, t.materials, t.templates.lock());
    ctx.lookup = [&](const std::string& path) -> GameObject* {
        const auto parts = splitPath(path);
        if (GameObject* f = findBelow(*rootObj, parts, 0)) return f;
        if (!parts.empty() && parts[0] == rootObj->name)
            if (GameObject* f = findBelow(*rootObj, parts, 1)) return f;
        return engine.findPath(path);
    };
    builder.applyFields(ctx);
    return copy;
}

// Uses the tables active in the engine at the time of the call, not those the component was built
// with.
void SceneLoader::setLiveField(Engine& engine, Component& c, const FieldInfo& field, const Json& value) {
    BuildContext ctx(engine, engine.activeMaterials(), engine.activeTemplates());
    ctx.lookup = [&](const std::string& path) { return engine.findPath(path); };
    field.read(c, value, ctx);
}

}  // namespace revline
