/*
 * Runs the world: it drives each frame and turns activation, creation, destruction and scene loads
 * into component hooks. registry_ lists the components of active objects, and the hook loops read
 * it instead of walking the scene. Hooks can change or remove almost anything, so passes over
 * objects hold Refs, which go empty when their target dies, and look at the state again after a
 * call. Destruction has two stages: destroy marks a subtree at once, and endOfFrame removes it and
 * then loads a requested scene.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <sstream>

#include "engine/core/AudioListener.h"
#include "engine/core/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/ListenerPose.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneLoader.h"

namespace revline {
namespace {

// A listener switched off (one player's camera while two play) hears nothing.
AudioListener* enabledListener(const ComponentRegistry& registry) {
    AudioListener* found = nullptr;
    // The walk cannot be broken off, so the first match is kept and later ones are passed over.
    registry.each<AudioListener>([&](AudioListener& l) {
        if (!found && l.isActiveAndEnabled()) found = &l;
    });
    return found;
}

}  // namespace

Engine::Engine(std::string contentDir, std::unique_ptr<PrefsStore> prefs)
    : contentDir_(std::move(contentDir)),
      prefs_(std::move(prefs)),
      audio_(std::make_unique<AudioSystem>()),
      assets_(contentDir_, [this](const std::string& what, const std::string& message) { warnOnce(what, message); }) {
    // Replaces a null store, so prefs can be used without a check.
    if (!prefs_) prefs_ = PrefsStore::open(":memory:");
}

Engine::~Engine() { tearDown(); }

std::size_t Engine::newSharedIndex() {
    // One counter for the whole process, atomic so that two threads never draw the same index.
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Engine::tearDown() {
    // Tear down objects while every service they may touch in OnDisable/OnDestroy still exists.
    std::vector<GameObject*> all;
    // Copied first, because hooks run during removal can add roots and so move the vector.
    for (auto& r : roots_) all.push_back(r.get());
    for (GameObject* o : all) notifyRemoval(*o);
    roots_.clear();
    systems_.clear();
}

std::unique_ptr<PrefsStore> Engine::shutDown() {
    tearDown();
    // Leaves prefs_ null, so the objects must be torn down first, while their last hooks can still
    // use it.
    return std::move(prefs_);
}

int Engine::randomRange(int lo, int hi) {
    // hi is left out: 0 and 3 give 0, 1 or 2. An empty or reversed range gives lo, as the
    // distribution needs ordered bounds.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(rng_);
}

// ---- frame loop -----------------------------------------------------------------------------

static bool receives(const Component* c) {
    const GameObject& o = c->gameObject();
    return c->enabled() && !o.isDestroying() && o.activeInHierarchy();
}

static const char* hookName(Hook hook) {
    return hook == kFixedUpdateHook ? "FixedUpdate" : hook == kUpdateHook ? "Update" : "LateUpdate";
}

// "TYPE on PATH", as log lines name a component.
static std::string described(const Component& c) {
    return (c.typeInfo() ? c.typeInfo()->name : std::string("component")) + " on " + c.gameObject().path();
}

void Engine::componentFailed(Component& c, std::string_view hook, const std::string& what) {
    if (c.failing_) return;  // its OnDisable threw too: one line is enough
    c.failing_ = true;
    log_.error(described(c) + " failed in " + std::string(hook) + ": " + what + "; it is disabled");
    // Goes the usual way through componentEnabledChanged, so a component that had its OnEnable
    // also gets its OnDisable.
    c.setEnabled(false);
    c.failing_ = false;
}

// Listed components are those of active objects not being destroyed: enabled and started is
// all that is left to ask.
template <class F>
void Engine::runHook(Hook hook, F&& call) {
    registry_.eachWithHook(hook, [&](Component& c) {
        // Asked at the moment of the call, since an earlier hook in this walk may have disabled
        // the component.
        if (c.started_ && c.enabled_) guard(c, hookName(hook), [&] { call(c); });
    });
    registry_.compact();
}

void Engine::awaitStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    // Keeps a component to one entry when it is switched off and on again before its Start.
    c.startQueued_ = true;
    awaitingStart_.emplace_back(&c);
}

void Engine::runStarts() {
    if (awaitingStart_.empty()) return;
    // Start in activation order; components enabled later in this pass wait for the next one.
    startingNow_.swap(awaitingStart_);
    for (auto& r : startingNow_) {
        Component* c = r.get();
        if (!c) continue;
        // Cleared before the checks, so a component passed over here can be queued again later.
        c->startQueued_ = false;
        // Disabled or inactive: it waits again from when it is enabled and active.
        if (c->started_ || !receives(c)) continue;
        // Set before the call, so a Start that throws is not tried again.
        c->started_ = true;
        guard(*c, "Start", [&] { c->Start(); });
    }
    startingNow_.clear();
}

void Engine::frame(float dt) {
    dt = std::max(dt, 0.0f);
    time_.unscaledDeltaTime = dt;
    // Only game time is scaled; the unscaled values keep to real time, so they run on while
    // timeScale is 0.
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    ++time_.frameCount;
    input_.beginFrame();

    runStarts();
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    const float fixed = time_.fixedDeltaTime;
    // With a step of 0.02 s and 0.05 s gathered, two steps run and 0.01 s stays for the next
    // frame. The small tolerance still grants a step when rounding leaves the sum a hair short. A
    // step length of 0 or less runs none, as it would never use up the time.
    while (fixed > 0 && fixedAccumulator_ >= fixed - 1e-7 && steps < 50) {
        fixedAccumulator_ -= fixed;
        ++steps;
        // Hooks that read deltaTime in a fixed step get the step length; the frame's own value is
        // put back afterwards.
        const float saved = time_.deltaTime;
        time_.deltaTime = fixed;
        time_.inFixedStep = true;
        runHook(kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
        for (auto& s : systems_) s->fixedStep(fixed);
        time_.inFixedStep = false;
        time_.deltaTime = saved;
        // Components that arrived in this step can then take part in the next one, as runHook
        // skips those not started.
        runStarts();
    }
    // At the limit the backlog is dropped: with 0.02 s steps, time beyond 1 s is lost instead of
    // weighing on the following frames too.
    if (steps == 50) fixedAccumulator_ = 0;

    // A Start can queue further components; in a frame without fixed steps they would otherwise
    // miss this Update.
    runStarts();
    runHook(kUpdateHook, [](Component& c) { c.Update(); });
    resumeCoroutines();
    runHook(kLateUpdateHook, [](Component& c) { c.LateUpdate(); });

    ListenerPose listener;
    if (!audio_->backend()) {
        // Nothing listens: no need to find the listener.
    } else if (AudioListener* l = enabledListener(registry_)) {
        listener = {l->transform().position(), l->transform().rotation()};
    } else {
        // The camera that draws to the screen on top: enabled, no render target, highest depth.
        Camera* best = nullptr;
        // On equal depth the camera met first stays, as only a greater depth replaces it.
        registry_.each<Camera>([&](Camera& cam) {
            if (cam.enabled() && !cam.targetTexture && (!best || cam.depth > best->depth)) best = &cam;
        });
        if (best) listener = {best->transform().position(), best->transform().rotation()};
    }
    // Takes the real frame time, so sounds play on while the game is paused or slowed.
    audio_->advance(dt, listener);
    for (auto& s : systems_) s->afterUpdate();
    // Comes after the systems' afterUpdate, so objects destroyed in this frame still exist in
    // memory until then.
    endOfFrame();
    input_.endFrame();
}

void Engine::resumeCoroutines() {
    const std::size_t owners = coroutineOwners_.size();  // those listed while this runs wait a frame
    for (std::size_t i = 0; i < owners; ++i) {
        Component* c = coroutineOwners_[i].get();
        if (!c || c->coroutines_.empty() || !c->gameObject().activeInHierarchy() || c->gameObject().isDestroying())
            continue;
        // Moved out because a resumed sequence may start others, which are pushed onto coroutines_
        // and could move the elements being walked.
        std::vector<Coroutine> running = std::move(c->coroutines_);
        c->coroutines_.clear();
        bool stopped = false;
        std::vector<Coroutine> keep;
        for (auto& co : running) {
            if (stopped || co.done()) continue;
            auto& p = co.handle().promise();
            // A resumeFrame above 0 means a wait for a frame; otherwise game time decides, with a
            // little slack for rounding.
            const bool due = p.resumeFrame > 0 ? time_.frameCount >= p.resumeFrame : time_.time + 1e-9 >= p.resumeAt;
            if (due) {
                // A timed wait sets only resumeAt. An old frame number left here would win over it
                // and end the next waitSeconds a frame later.
                p.resumeFrame = 0;
                const size_t before = c->coroutines_.size();
                guard(*c, "a coroutine", [&] { co.handle().resume(); });
                // Deactivation or destruction during the resume ends this component's sequences.
                if (!c->gameObject().activeInHierarchy() || c->gameObject().isDestroying() ||
                    c->coroutines_.size() < before) {
                    stopped = true;
                    continue;
                }
            }
            if (!co.done()) keep.push_back(std::move(co));
        }
        if (stopped) continue;
        // Sequences started during this pass go behind the older ones; they have already run to
        // their first wait.
        for (auto& co : c->coroutines_) keep.push_back(std::move(co));
        c->coroutines_ = std::move(keep);
    }
    // An owner with nothing left to run goes off the list, and its flag is cleared so that the
    // next startCoroutine lists it again.
    std::erase_if(coroutineOwners_, [](const Ref<Component>& r) {
        Component* c = r.get();
        if (c && !c->coroutines_.empty()) return false;
        if (c) c->listedForCoroutines_ = false;
        return true;
    });
}

void Engine::endOfFrame() {
    if (!delayedDestroys_.empty()) {
        // The due objects are gathered first, because destroy calls into the systems and should
        // not do so while this list is being erased from. They join doomed_ and are removed in the
        // block below, still in this frame.
        std::vector<Ref<GameObject>> due;
        std::erase_if(delayedDestroys_, [&](auto& d) {
            // The object went some other way before its time came.
            if (!d.second) return true;
            if (time_.time + 1e-9 >= d.first) {
                due.push_back(d.second);
                return true;
            }
            return false;
        });
        for (auto& r : due)
            if (r) destroy(r.get());
    }
    if (!doomed_.empty()) {
        // Hooks run during removal may destroy more objects; those land in the emptied list and
        // wait for the end of the next frame.
        std::vector<Ref<GameObject>> doomed = std::move(doomed_);
        doomed_.clear();
        // An object under another doomed one goes with it.
        for (auto& r : doomed)
            if (r && !(r->parent() && r->parent()->isDestroying())) removeObject(*r);
    }
    registry_.compact();
    if (pendingLoad_) {
        const std::string name = *pendingLoad_;
        // Cleared before loading, so a request made by the new scene's hooks is kept for the next
        // frame's end.
        pendingLoad_.reset();
        std::string error;
        if (!loadScene(name, error)) log_.warning("scene \"" + name + "\" not loaded: " + error);
    }
}

// ---- activation -------------------------------------------------------------------------------

// The object itself, then (pre-order) its descendants; with onlyActive, only those whose own
// active flag is set (the root is always included).
static void collectSubtree(GameObject& o, std::vector<GameObject*>& out, bool onlyActive) {
    out.push_back(&o);
    for (auto& c : o.children())
        if (!onlyActive || c->activeSelf()) collectSubtree(*c, out, onlyActive);
}

void Engine::unlist(GameObject& o) {
    // Starts at 1 like the activation loop, which neither lists nor calls the component at index
    // 0.
    for (size_t i = 1; i < o.components_.size(); ++i) registry_.remove(*o.components_[i]);
}

void Engine::propagateActivation(GameObject& root, bool nowActive) {
    std::vector<GameObject*> objects;
    // A child with its own flag off is inactive before and after this change, so its whole branch
    // is left out.
    collectSubtree(root, objects, true);
    std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
    markStructureChanged();
    for (auto& r : refs) {
        GameObject* o = r.get();
        if (!o) continue;
        if (nowActive) {
            // A hook earlier in this pass may have switched the object off or destroyed it.
            if (o->isDestroying() || !o->activeInHierarchy()) continue;
            // All of the object's components are listed before the first hook, so an Awake can
            // already find its siblings through the registry.
            for (size_t i = 1; i < o->components_.size(); ++i) registry_.add(*o->components_[i]);
            for (size_t i = 1; i < o->components_.size(); ++i) {
                if (o->isDestroying() || !o->activeInHierarchy()) break;
                Component* c = o->components_[i].get();
                // A disabled component is queued too; runStarts drops it, and enabling it queues
                // it again.
                awaitStart(*c);
                if (!c->awoken_) {
                    // Set before the call: an Awake that uses setEnabled comes back through
                    // componentEnabledChanged, which must not wake it twice.
                    c->awoken_ = true;
                    guard(*c, "Awake", [&] { c->Awake(); });
                }
                // Asked after Awake, which may have disabled the component or already brought
                // about its OnEnable.
                if (c->enabled_ && !c->enableCalled_ && !o->isDestroying() && o->activeInHierarchy()) {
                    c->enableCalled_ = true;
                    guard(*c, "OnEnable", [&] { c->OnEnable(); });
                }
            }
        } else {
            // Off the lists first, so a lookup made in one of the OnDisable calls below does not
            // find this object's components.
            unlist(*o);
            for (size_t i = 1; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->enableCalled_) {
                    c->enableCalled_ = false;
                    guard(*c, "OnDisable", [&] { c->OnDisable(); });
                }
                // The sequences are dropped, not paused; after reactivation they have to be
                // started anew.
                c->stopAllCoroutines();
            }
        }
    }
}

void Engine::componentEnabledChanged(Component& c) {
    registry_.enabledChanged(c);
    GameObject& o = c.gameObject();
    // On an inactive object just the flag changes; propagateActivation delivers the hooks once the
    // object becomes active.
    if (!o.inWorld_ || o.isDestroying() || !o.activeInHierarchy()) return;
    if (c.enabled_ && !c.enableCalled_) {
        awaitStart(c);
        // Reached when an Awake enables a sibling that the activation loop has not come to yet.
        // The flags set here stop that loop from repeating the calls.
        if (!c.awoken_) {
            c.awoken_ = true;
            guard(c, "Awake", [&] { c.Awake(); });
        }
        c.enableCalled_ = true;
        guard(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!c.enabled_ && c.enableCalled_) {
        c.enableCalled_ = false;
        guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Engine::initializeNewComponent(Component& c) {
    markStructureChanged();
    GameObject& o = c.gameObject();
    // On an inactive object Awake waits for the first activation.
    if (o.isDestroying() || !o.activeInHierarchy()) return;
    registry_.add(c);
    c.awoken_ = true;
    awaitStart(c);
    guard(c, "Awake", [&] { c.Awake(); });
    if (c.enabled_ && !o.isDestroying()) {
        c.enableCalled_ = true;
        guard(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Engine::enterWorld(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* raw = object.get();
    std::vector<GameObject*> all;
    // Takes inactive objects too: they get no hooks yet, but they belong to the world and to the
    // tag index.
    collectSubtree(*raw, all, false);
    for (GameObject* o : all) {
        o->inWorld_ = true;
        if (o->tag_ != "Untagged") tagged_[o->tag_].push_back(o);
    }
    if (parent) {
        raw->parent_ = &parent->gameObject();
        parent->gameObject().children_.push_back(std::move(object));
    } else {
        raw->parent_ = nullptr;
        roots_.push_back(std::move(object));
    }
    raw->transform().parentChanged();
    markStructureChanged();
    // Hooks run last, when the object is linked to its parent and tagged, so an Awake can search
    // the hierarchy and find itself in it.
    if (raw->activeInHierarchy()) propagateActivation(*raw, true);
}

// ---- objects --------------------------------------------------------------------------------

GameObject* Engine::createObject(const std::string& name, Transform* parent) {
    auto o = std::make_unique<GameObject>(*this, name);
    GameObject* raw = o.get();
    enterWorld(std::move(o), parent);
    return raw;
}

std::unique_ptr<GameObject> Engine::buildCopy(const Template& t) {
    // A template that cannot be built costs a warning and a null result, not the running frame.
    try {
        return SceneLoader::buildTemplate(*this, t);
    } catch (const std::exception& e) {
        // The scene file named relative to the content folder, as the scene data names it.
        std::string why = e.what();
        for (std::size_t at; (at = why.find(contentDir_ + "/")) != std::string::npos;)
            why.erase(at, contentDir_.size() + 1);
        // The key is the file and the name, so a broken template spawned every frame is reported
        // once.
        warnOnce("template " + t.file + "#" + t.name, "cannot copy template \"" + t.name + "\": " + why);
        return nullptr;
    }
}

GameObject* Engine::instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent) {
    std::unique_ptr<GameObject> o = buildCopy(t);
    if (!o) return nullptr;
    GameObject* raw = o.get();
    if (parent) {
        // Place in world space, then keep that pose under the parent.
        raw->transform().setLocalPose(parent->inverseTransformPoint(position),
                                      glm::normalize(glm::inverse(parent->rotation()) * rotation));
    } else {
        // The pose is set before enterWorld, so Awake and OnEnable already see the final place.
        raw->transform().setLocalPose(position, rotation);
    }
    enterWorld(std::move(o), parent);
    return raw;
}

// Keeps the pose the template itself carries.
GameObject* Engine::instantiate(const Template& t) {
    std::unique_ptr<GameObject> o = buildCopy(t);
    if (!o) return nullptr;
    GameObject* raw = o.get();
    enterWorld(std::move(o), nullptr);
    return raw;
}

void Engine::destroy(GameObject* object, float delay) {
    if (!object || object->isDestroying()) return;
    if (delay > 0) {
        // The delay counts in game time, so it stretches with timeScale and stands still at 0.
        delayedDestroys_.emplace_back(time_.time + delay, Ref<GameObject>(object));
        return;
    }
    std::vector<GameObject*> all;
    collectSubtree(*object, all, false);
    for (GameObject* o : all) {
        // The whole subtree is marked at once and gets no more frame hooks. OnDisable and
        // OnDestroy follow when notifyRemoval runs.
        o->destroying_ = true;
        unlist(*o);
        for (auto& c : o->components_) c->stopAllCoroutines();
    }
    markStructureChanged();
    // An object that never entered the world is just marked, as no hierarchy list holds it.
    if (!object->inWorld_) return;
    // Queues the top object alone, since its removal takes the children along.
    doomed_.emplace_back(object);
    for (auto& s : systems_) s->objectDestroyed(*object);
}

void Engine::dontDestroyOnLoad(GameObject* object) {
    // The flag goes on the root because unloading looks at roots alone; the object's whole tree is
    // kept with it.
    if (object) object->root()->persistent_ = true;
}

void Engine::teleport(GameObject& object, const Vec3& position) {
    object.transform().setPosition(position);
    for (auto& s : systems_) s->objectTeleported(object);
}

void Engine::teleport(GameObject& object, const Vec3& position, const Quat& rotation) {
    object.transform().setPosition(position);
    object.transform().setRotation(rotation);
    // One notice after both changes, so the systems read the finished pose.
    for (auto& s : systems_) s->objectTeleported(object);
}

void Engine::notifyRemoval(GameObject& root) {
    std::vector<GameObject*> all;
    collectSubtree(root, all, false);
    std::vector<Ref<GameObject>> refs(all.begin(), all.end());
    // The systems hear of it first, while the subtree is whole and its hooks have not run.
    for (auto& s : systems_) s->beforeRemove(root);
    for (auto& r : refs) {
        GameObject* o = r.get();
        if (!o) continue;
        o->destroying_ = true;
        unlist(*o);
        // Takes the object out of the tag index but leaves tag_ as it is, so the last hooks can
        // still read it.
        if (o->inWorld_ && o->tag_ != "Untagged") retag(*o, o->tag_, "Untagged");
        for (size_t i = 1; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->stopAllCoroutines();
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                guard(*c, "OnDisable", [&] { c->OnDisable(); });
            }
        }
    }
    // A second pass, so each OnDisable in the subtree has run before the first OnDestroy.
    for (auto& r : refs) {
        GameObject* o = r.get();
        if (!o) continue;
        for (size_t i = 1; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // A component that was never awake gets no OnDestroy, which keeps the two hooks
            // paired.
            if (c->awoken_) guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
            c->stopAllCoroutines();
        }
    }
}

void Engine::removeObject(GameObject& o) {
    Ref<GameObject> ref(&o);
    notifyRemoval(o);
    // A hook may have had the object removed already, for instance by loading a scene.
    if (!ref) return;
    markStructureChanged();
    // Fetched after the hooks, which may have changed the hierarchy.
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &o) {
            std::unique_ptr<GameObject> doomed = std::move(*it);
            list.erase(it);
            return;  // destroyed here, after leaving the hierarchy
        }
    }
}

void Engine::visit(const std::function<void(GameObject&)>& fn) const {
    std::vector<GameObject*> stack;
    // Pushed in reverse so they pop in order: roots A, with children B and C, and D are visited as
    // A, B, C, D. fn must not free objects, as the stack holds plain pointers.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        fn(*o);
        auto& ch = o->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(it->get());
    }
}

int Engine::liveObjectCount() const {
    int n = 0;
    // Counts inactive objects too, and those marked for destruction but not yet removed.
    visit([&](GameObject&) { ++n; });
    return n;
}

void Engine::retag(GameObject& o, const std::string& from, const std::string& to) {
    if (auto it = tagged_.find(from); it != tagged_.end()) {
        std::erase(it->second, &o);
        // Empty lists are dropped, so tags no longer in use do not pile up.
        if (it->second.empty()) tagged_.erase(it);
    }
    if (to != "Untagged") tagged_[to].push_back(&o);
}

GameObject* Engine::findWithTag(const std::string& tag) const {
    // Objects with this tag are not indexed, so they are looked for in the whole hierarchy.
    if (tag == "Untagged") {
        GameObject* found = nullptr;
        visit([&](GameObject& o) {
            if (!found && o.tag() == tag && !o.isDestroying() && o.activeInHierarchy()) found = &o;
        });
        return found;
    }
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return nullptr;
    // Goes in the order the objects got the tag, not in hierarchy order.
    for (GameObject* o : it->second)
        if (!o->isDestroying() && o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject* Engine::find(const std::string& nameOrPath) const {
    // A name with a slash is taken as a path from a root; a plain name matches at any depth.
    if (nameOrPath.find('/') != std::string::npos) {
        GameObject* o = findPath(nameOrPath);
        return o && o->activeInHierarchy() && !o->isDestroying() ? o : nullptr;
    }
    GameObject* found = nullptr;
    visit([&](GameObject& o) {
        if (!found && o.name == nameOrPath && !o.isDestroying() && o.activeInHierarchy()) found = &o;
    });
    return found;
}

static GameObject* findBelow(GameObject& o, const std::vector<std::string>& parts, size_t i) {
    // All parts are matched. A dead end returns null and the caller tries its next child, so of
    // two children named B the one that has a C is found for "B/C".
    if (i == parts.size()) return &o;
    for (auto& c : o.children())
        if (c->name == parts[i])
            if (GameObject* f = findBelow(*c, parts, i + 1)) return f;
    return nullptr;
}

GameObject* Engine::findPath(const std::string& path) const {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) parts.push_back(part);
    // Empty text gives no parts. "A/B/" gives A and B, while "/A" starts with an empty part and
    // needs a root with an empty name.
    if (parts.empty()) return nullptr;
    for (auto& r : roots_)
        if (r->name == parts[0] && !r->isDestroying())
            if (GameObject* f = findBelow(*r, parts, 1)) return f;
    return nullptr;
}

// ---- scenes -----------------------------------------------------------------------------------

void Engine::loadCatalogue() { catalogue_ = SceneLoader::readCatalogue(contentDir_); }

int Engine::buildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < catalogue_.size(); ++i)
        if (catalogue_[i] == name) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<PreparedScene> Engine::prepareScene(const std::string& name, std::string& error) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        error = "scene \"" + name + "\" is not in the catalogue " + contentDir_ + "/scenes.json";
        return nullptr;
    }
    try {
        // Builds the scene apart from the running one, so a failure leaves the current scene as it
        // was. Exceptions other than SceneError pass on to the caller.
        return SceneLoader::build(*this, contentDir_ + "/scenes/" + name + ".json", name, index);
    } catch (const SceneError& e) {
        error = e.what();
        return nullptr;
    }
}

void Engine::unloadSceneObjects() {
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : roots_)
        if (!r->persistent_) doomed.emplace_back(r.get());
    for (auto& r : doomed)
        if (r) notifyRemoval(*r);
    // The roots are freed together after the last notice, so hooks of one can still reach the
    // others.
    std::erase_if(roots_, [](const std::unique_ptr<GameObject>& r) { return !r->persistent_; });
    std::erase_if(delayedDestroys_, [](auto& d) { return !d.second; });
    markStructureChanged();
}

void Engine::enterScene(std::unique_ptr<PreparedScene> scene) {
    unloadSceneObjects();
    // Name, templates and materials change before the objects enter, so their Awake already sees
    // the new scene.
    active_ = {scene->name, scene->buildIndex};
    activeAssets_ = scene->templates;
    activeMaterials_ = scene->materials;
    std::vector<std::unique_ptr<GameObject>> roots = std::move(scene->roots);
    // The roots wake one after another, so an Awake does not yet find those further down the list.
    for (auto& r : roots) enterWorld(std::move(r), nullptr);
    for (auto& s : systems_) s->sceneLoaded();
}

bool Engine::loadScene(const std::string& name, std::string& error) {
    // The new scene must be ready before the old one is unloaded in enterScene.
    std::unique_ptr<PreparedScene> scene = prepareScene(name, error);
    if (!scene) return false;
    enterScene(std::move(scene));
    return true;
}

bool Engine::loadScene(int buildIndex, std::string& error) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(catalogue_.size())) {
        error = "no scene at build index " + std::to_string(buildIndex) + " in " + contentDir_ + "/scenes.json";
        return false;
    }
    return loadScene(catalogue_[buildIndex], error);
}

// Takes effect in endOfFrame; a second request in the same frame replaces the first.
void Engine::requestSceneLoad(const std::string& name) { pendingLoad_ = name; }

// ---- run-time failures --------------------------------------------------------------------------

void Engine::warnOnce(const std::string& what, const std::string& message) {
    // The key decides, not the text: a later message under the same key is dropped even if it
    // reads differently.
    if (!warned_.insert(what).second) return;
    if (running_) {
        log_.warning(described(*running_) + ": " + message);
    } else {
        log_.warning(message);
    }
}

}  // namespace revline
