#pragma once
// The engine: owns the world of objects, the frame loop, time, input, the log, the progress store,
// the scene catalogue and the engine systems (physics, audio output, rendering plug in as systems).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetService.h"
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace revline {

class PrefsStore;
class AudioSystem;
struct PreparedScene;

// A subsystem driven by the frame loop. Hooks run in frame order.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void fixedStep(float /*dt*/) {}  // after every FixedUpdate pass
    virtual void afterUpdate() {}  // after LateUpdate: audio sync, drawing
    virtual void beforeRemove(GameObject&) {}  // an object (or one in its subtree) is being removed
    virtual void sceneLoaded() {}
    virtual void objectTeleported(GameObject&) {}  // placed by hand (runner `move`, respawn)
    virtual void objectDestroyed(GameObject&) {}  // marked for removal (it goes at the end of the frame)
};

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

// Error in scene data or the catalogue: names the file and the place. Thrown while reading; scene
// loads report it as their `error`.
struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Engine {
public:
    // contentDir holds scenes.json and scenes/. prefs is the progress store.
    Engine(std::string contentDir, std::unique_ptr<PrefsStore> prefs);
    ~Engine();
    // Removes every object and system, as the destructor does, and hands the store over (a
    // restart on an in-memory store keeps it). Nothing may use the engine afterwards.
    std::unique_ptr<PrefsStore> shutDown();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    PrefsStore& prefs() { return *prefs_; }
    Input& input() { return input_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    AudioSystem& audio() { return *audio_; }
    // Clips and textures by their text; a bad text at run time warns through warnOnce.
    AssetService& assets() { return assets_; }
    const std::string& contentDir() const { return contentDir_; }
    bool headless() const { return headless_; }
    void setHeadless(bool h) { headless_ = h; }
    // Uniform random integer in [minInclusive, maxExclusive); deterministic per run.
    int randomRange(int minInclusive, int maxExclusive);

    // Runs one frame: input, fixed steps, Update, coroutines, LateUpdate, systems, end of frame.
    void frame(float unscaledDt);

    // ---- scenes ----
    // Reads content/scenes.json. Throws SceneError.
    void loadCatalogue();
    const std::vector<std::string>& catalogue() const { return catalogue_; }
    int buildIndexOf(const std::string& name) const;  // -1 if not in the catalogue
    const SceneInfo& activeScene() const { return active_; }
    // Immediate load: replaces every object not marked persistent. On bad data false, the reason in
    // `error` (file, object and field), and the current scene untouched.
    [[nodiscard]] bool loadScene(const std::string& name, std::string& error);
    [[nodiscard]] bool loadScene(int buildIndex, std::string& error);
    // Load at the end of the current frame (what game code uses). Bad data: a warning, no change.
    void requestSceneLoad(const std::string& name);
    // Background-style loading: build a scene without entering it (nullptr and the reason in
    // `error` on bad data), enter it later.
    std::unique_ptr<PreparedScene> prepareScene(const std::string& name, std::string& error);
    void enterScene(std::unique_ptr<PreparedScene> scene);
    bool sceneLoadPending() const { return pendingLoad_.has_value(); }
    std::shared_ptr<const TemplateTable> activeTemplates() const { return activeAssets_; }
    std::shared_ptr<const MaterialTable> activeMaterials() const { return activeMaterials_; }

    // ---- objects ----
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* createObject(const std::string& name, Transform* parent = nullptr);
    // Copies a template at a world position and rotation; Awake/OnEnable run before it returns.
    // A template that cannot be built gives nullptr and one warning (see warnOnce).
    GameObject* instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
    GameObject* instantiate(const Template& t);
    // Marks the object for removal at the end of the frame (or after `delay` seconds of game time).
    // From the moment it is marked it receives no callbacks.
    void destroy(GameObject* object, float delay = 0);
    void dontDestroyOnLoad(GameObject* object);
    // Places an object at a world position and tells the systems (physics bodies follow).
    void teleport(GameObject& object, const Vec3& position);
    void teleport(GameObject& object, const Vec3& position, const Quat& rotation);

    GameObject* findWithTag(const std::string& tag) const;  // first active object
    GameObject* find(const std::string& nameOrPath) const;  // first active object
    // Any object, active or not, by path from the scene root ("A/B/C"); persistent objects too.
    GameObject* findPath(const std::string& path) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        if (!includeInactive) return registry_.first<T>();
        T* found = nullptr;
        visit([&](GameObject& o) {
            if (!found && !o.isDestroying()) found = o.getComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        if (!includeInactive) {
            registry_.each<T>([&](T& c) { out.push_back(&c); });
            return out;
        }
        visit([&](GameObject& o) {
            if (o.isDestroying()) return;
            for (T* c : o.getComponents<T>()) out.push_back(c);
        });
        return out;
    }
    // The live components by type (those of active objects not being destroyed), kept as they
    // come and go: what systems iterate instead of the scene.
    const ComponentRegistry& registry() const { return registry_; }
    // Every object in hierarchy order (pre-order), active or not. Walks the whole scene: for tools
    // and rare look-ups, not for every frame.
    void visit(const std::function<void(GameObject&)>& fn) const;
    int liveObjectCount() const;

    // ---- systems and services ----
    template <class T>
    T& addSystem(std::unique_ptr<T> s) {
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // Per-engine state shared by every instance of a component class (class-wide fields).
    template <class T>
    T& shared() {
        // Asked for many times a frame (controls, the drive's pause): a slot per class, no look-up.
        const std::size_t index = sharedIndex<T>();
        if (index >= shared_.size()) shared_.resize(index + 1);
        auto& slot = shared_[index];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // A run-time call that cannot do what it was asked: one warning for each thing that fails
    // (keyed by `what`), naming the component whose hook made the call when there is one.
    void warnOnce(const std::string& what, const std::string& message);

    // Changes whenever an object is re-parented or (de)activated: with the registry's versions,
    // enough for a cache of the hierarchy to know when to rebuild.
    std::uint64_t structureVersion() const { return structureVersion_; }

    // Runs a component's hook and contains whatever it throws: one error line naming the
    // component, which is then disabled, and the frame goes on. False when it threw.
    template <class F>
    bool guard(Component& c, std::string_view hook, F&& f) {
        Component* const outer = running_;
        running_ = &c;
        try {
            f();
            running_ = outer;
            return true;
        } catch (const std::exception& e) {
            running_ = outer;
            componentFailed(c, hook, e.what());
        } catch (...) {
            running_ = outer;
            componentFailed(c, hook, "an unknown error");
        }
        return false;
    }

private:
    static std::size_t newSharedIndex();
    template <class T>
    static std::size_t sharedIndex() {
        static const std::size_t index = newSharedIndex();
        return index;
    }
    // What objects, components and transforms tell the engine as they change.
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void markStructureChanged() { ++structureVersion_; }
    void retag(GameObject& o, const std::string& from, const std::string& to);
    void listCoroutines(Component& c) { coroutineOwners_.emplace_back(&c); }
    void forgetComponent(Component& c) { registry_.remove(c); }
    void componentFailed(Component& c, std::string_view hook, const std::string& what);
    void propagateActivation(GameObject& root, bool nowActive);
    void componentEnabledChanged(Component& c);
    void initializeNewComponent(Component& c);
    void enterWorld(std::unique_ptr<GameObject> object, Transform* parent);
    std::vector<std::unique_ptr<GameObject>>& mutableRoots() { return roots_; }

    void runStarts();
    void awaitStart(Component& c);
    template <class F>
    void runHook(Hook hook, F&& call);
    void resumeCoroutines();
    void unlist(GameObject& o);
    void endOfFrame();
    void removeObject(GameObject& o);
    std::unique_ptr<GameObject> buildCopy(const Template& t);
    void notifyRemoval(GameObject& o);
    void unloadSceneObjects();
    void tearDown();

    std::string contentDir_;
    Log log_;  // declared before the store: the store may report to it until it closes
    std::unique_ptr<PrefsStore> prefs_;
    Input input_;
    Time time_;
    std::unique_ptr<AudioSystem> audio_;
    bool headless_ = true;
    std::mt19937 rng_{20261222u};
    double fixedAccumulator_ = 0;

    std::vector<std::string> catalogue_;
    SceneInfo active_;
    std::optional<std::string> pendingLoad_;
    std::shared_ptr<const TemplateTable> activeAssets_;  // keeps the active scene's templates alive
    std::shared_ptr<const MaterialTable> activeMaterials_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    ComponentRegistry registry_;
    std::vector<Ref<Component>> awaitingStart_;  // awake, Start not yet run
    std::vector<Ref<Component>> startingNow_;  // the pass of runStarts under way (kept for its room)
    std::vector<Ref<Component>> coroutineOwners_;  // components that started a sequence
    std::uint64_t structureVersion_ = 0;
    std::vector<std::pair<double, Ref<GameObject>>> delayedDestroys_;
    std::vector<Ref<GameObject>> doomed_;  // destroyed this frame, removed at its end
    std::unordered_map<std::string, std::vector<GameObject*>> tagged_;  // objects in the world by tag

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::shared_ptr<void>> shared_;  // by sharedIndex<T>()
    std::set<std::string> warned_;  // what warnOnce has warned about
    Component* running_ = nullptr;  // whose hook runs now (see guard)
    AssetService assets_;
};

}  // namespace revline
