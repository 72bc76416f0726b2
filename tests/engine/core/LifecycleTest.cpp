/*
 * Runs small probe components through a real engine to pin down when hooks, coroutines and fixed
 * steps run, and what happens when one throws. Scenes are written as JSON to a temporary folder,
 * loaded, and then advanced by calling frame() with a chosen time step. The probes keep what they
 * saw in journals, stamps or counters, which the tests read between frames. The component types
 * are registered ahead of the tests, so scene files can name them and set their fields.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Reflection.h"
#include "tests/SceneLoading.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace revline {

// Records every hook it receives into a shared journal.
class HookRecorder : public Component {
public:
    std::string label;
    std::vector<std::string>* journal = nullptr;
    // Without a journal nothing is recorded, which is the case for hooks that run during a load,
    // before wire() has been called.
    void note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
};

// Stamps game time at its start, after the timed wait and one frame after that, so the number of
// stamps tells how far the coroutine got.
class WaitingSequence : public Component {
public:
    std::vector<double> stamps;
    float wait = 0.5f;
    void Start() override { startCoroutine(run()); }
    Coroutine run() {
        stamps.push_back(time().time);
        co_await waitSeconds(wait);
        stamps.push_back(time().time);
        co_await nextFrame();
        stamps.push_back(time().time);
    }
};

class FixedCounter : public Component {
public:
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

// Throws from the hook named in `throwIn`, every time.
class Thrower : public Component {
public:
    std::string throwIn;
    int disabled = 0;
    void fail(const std::string& hook) {
        // The commas around both sides make whole names match: "Update" is found in
        // "Update,OnDisable" but not in "LateUpdate" or "FixedUpdate".
        if (("," + throwIn + ",").find("," + hook + ",") != std::string::npos) throw std::runtime_error("boom");
    }
    void Awake() override { fail("Awake"); }
    void OnEnable() override { fail("OnEnable"); }
    void Start() override {
        fail("Start");
        if (throwIn == "coroutine") startCoroutine(failLater());
    }
    void Update() override { fail("Update"); }
    void FixedUpdate() override { fail("FixedUpdate"); }
    void LateUpdate() override { fail("LateUpdate"); }
    void OnDisable() override {
        // Counted before the possible throw, so a failing OnDisable is still seen to have run.
        ++disabled;
        fail("OnDisable");
    }
    void OnDestroy() override { fail("OnDestroy"); }
    Coroutine failLater() {
        // Waiting first moves the throw out of Start() and into a later resume, which is the case
        // being tested.
        co_await nextFrame();
        throw std::runtime_error("boom");
    }
};

}  // namespace revline

using namespace revline;
REVLINE_COMPONENT(HookRecorder, field(&HookRecorder::label, "label"))
REVLINE_COMPONENT(WaitingSequence, field(&WaitingSequence::wait, "wait"))
REVLINE_COMPONENT(FixedCounter)
REVLINE_COMPONENT(Thrower, field(&Thrower::throwIn, "throwIn"))

namespace {

using revline::test::TempContent;

struct Fixture : ::testing::Test {
    TempContent content;
    std::vector<std::string> journal;  // outlives the engine: removal hooks write to it
    // Declared last and so destroyed first, while the content folder and the journal still exist.
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        content.write("scenes.json", R"({"scenes": ["Main", "Other"]})");
        content.scene("Main", R"({"objects": [
            {"name": "A", "components": [{"type": "HookRecorder", "label": "a"}],
             "children": [{"name": "B", "components": [{"type": "HookRecorder", "label": "b"}]}]},
            {"name": "Off", "active": false, "components": [{"type": "HookRecorder", "label": "off"}]}]})");
        content.scene("Other", R"({"objects": [{"name": "C"}]})");
        engine = revline::test::makeEngine(content);
        // Comes after the files are written, as the catalogue is read from the content folder.
        engine->loadCatalogue();
    }
    // Reaches inactive objects too, which is how the recorder on "Off" can report its first Awake
    // later. It has to be called again after another load, since new recorders start without a
    // journal.
    void wire() {
        engine->visit([&](GameObject& o) {
            for (auto* r : o.getComponents<HookRecorder>()) r->journal = &journal;
        });
    }
};

TEST_F(Fixture, HooksRunInFrameOrderAndInactiveObjectsWait) {
    // Journal is wired after load, so record the load-time hooks by inspecting a second load.
    test::loadScene(*engine, "Main");
    wire();
    engine->frame(1.0f / 60);
    engine->frame(1.0f / 60);
    // Each phase finishes for all active objects before the next begins, parent before child.
    // Start appears in the first frame alone, and "off" is absent because its object is inactive.
    const std::vector<std::string> want = {"a.Start",      "b.Start",  "a.Update", "b.Update",     "a.LateUpdate",
                                           "b.LateUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(journal, want);

    journal.clear();
    engine->findPath("Off")->setActive(true);
    // No frame runs in between, so setActive() calls these hooks itself. Awake was held back until
    // this first activation.
    EXPECT_EQ(journal, (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
    journal.clear();
    engine->findPath("A")->setActive(false);
    // Deactivating a parent disables the components of its children as well.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "b.OnDisable"}));
}

TEST_F(Fixture, DestroyedObjectGetsNoFurtherCallbacksAndGoesAtFrameEnd) {
    test::loadScene(*engine, "Main");
    wire();
    engine->frame(1.0f / 60);
    journal.clear();
    GameObject* b = engine->findPath("A/B");
    // Turns false once its object is removed, so it can be tested safely where the raw pointer
    // could not.
    Ref<GameObject> ref(b);
    engine->destroy(b);
    EXPECT_TRUE(ref) << "removal waits for the end of the frame";
    engine->frame(1.0f / 60);
    EXPECT_FALSE(ref);
    // The object still exists when the frame begins, yet it gets no Update; its OnDestroy runs
    // exactly once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Update"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.OnDestroy"), 1);
    EXPECT_EQ(engine->findPath("A/B"), nullptr);
}

TEST_F(Fixture, SceneLoadReplacesAllButPersistentObjects) {
    test::loadScene(*engine, "Main");
    GameObject* a = engine->findPath("A");
    engine->dontDestroyOnLoad(a);
    Ref<GameObject> off(engine->findPath("Off"));
    test::loadScene(*engine, "Other");
    EXPECT_EQ(engine->activeScene().name, "Other");
    // The index is the position in the scenes.json list, where "Other" comes second.
    EXPECT_EQ(engine->activeScene().buildIndex, 1);
    // Keeping A also keeps its child B.
    EXPECT_NE(engine->findPath("A/B"), nullptr);
    EXPECT_NE(engine->findPath("C"), nullptr);
    EXPECT_FALSE(off);
}

// At scale 1 the wait of 0.5 game seconds takes 0.5 unscaled seconds; at 0.3 it takes 0.5 / 0.3,
// about 1.67, or some 100 frames of 1/60.
TEST_F(Fixture, TimedWaitsRunInGameTime) {
    struct Case {
        float timeScale;
        double resumeAfter;  // game seconds
    };
    for (Case c : {Case{1.0f, 0.5}, Case{0.3f, 0.5}}) {
        test::loadScene(*engine, "Other");
        engine->time().timeScale = c.timeScale;
        GameObject* o = engine->createObject("Seq");
        auto* seq = o->addComponent<WaitingSequence>();
        const double unscaledStart = engine->time().unscaledTime;
        int frames = 0;
        // The frame limit lets the test fail instead of hanging if the wait never ends.
        while (seq->stamps.size() < 2 && frames < 1000) {
            engine->frame(1.0f / 60);
            ++frames;
        }
        ASSERT_EQ(seq->stamps.size(), 2u);
        // A wait can end only on a frame, so it may overshoot by up to one step.
        EXPECT_NEAR(seq->stamps[1] - seq->stamps[0], c.resumeAfter, 1.0 / 60 + 1e-9);
        EXPECT_NEAR(engine->time().unscaledTime - unscaledStart, c.resumeAfter / c.timeScale, 2.0 / 60);
        engine->frame(1.0f / 60);
        EXPECT_EQ(seq->stamps.size(), 3u) << "nextFrame resumes one frame later";
    }
}

TEST_F(Fixture, CoroutinesStopWhenTheObjectIsDeactivated) {
    test::loadScene(*engine, "Other");
    GameObject* o = engine->createObject("Seq");
    auto* seq = o->addComponent<WaitingSequence>();
    engine->frame(1.0f / 60);
    ASSERT_EQ(seq->stamps.size(), 1u);
    o->setActive(false);
    // Sixty frames make one second, longer than the 0.5 second wait, so a coroutine that was
    // merely paused or still counting would have resumed in one of the two loops.
    for (int i = 0; i < 60; ++i) engine->frame(1.0f / 60);
    o->setActive(true);
    for (int i = 0; i < 60; ++i) engine->frame(1.0f / 60);
    EXPECT_EQ(seq->stamps.size(), 1u);
}

TEST_F(Fixture, FixedStepsFollowScaledTime) {
    test::loadScene(*engine, "Other");
    auto* counter = engine->createObject("F")->addComponent<FixedCounter>();
    for (int i = 0; i < 60; ++i) engine->frame(1.0f / 60);
    // One second of game time holds about 50 fixed steps, and at half scale about 25. The margin
    // of one allows for time left over between steps.
    EXPECT_NEAR(counter->fixedSteps, 50, 1);
    counter->fixedSteps = 0;
    engine->time().timeScale = 0.5f;
    for (int i = 0; i < 60; ++i) engine->frame(1.0f / 60);
    EXPECT_NEAR(counter->fixedSteps, 25, 1);
}

}  // namespace

// Whatever a hook throws stays in the frame: one error line naming the component, which is
// disabled (its OnDisable runs if it was enabled, and may throw too), while everything else plays on.
TEST(ErrorContainment, AThrowingHookDisablesItsComponentAndTheGameGoesOn) {
    struct Case {
        const char* throwIn;
        const char* named;  // the hook as the error line names it
        // Zero for Awake, because the component fails before it was ever enabled. The OnDestroy
        // row takes the other branch below, where this number is not compared.
        int disables;  // OnDisable calls seen
    };
    const Case cases[] = {
        {"Awake", "Awake", 0},           {"OnEnable", "OnEnable", 1},       {"Start", "Start", 1},
        {"Update", "Update", 1},         {"FixedUpdate", "FixedUpdate", 1}, {"LateUpdate", "LateUpdate", 1},
        {"coroutine", "a coroutine", 1}, {"Update,OnDisable", "Update", 1}, {"OnDestroy", "OnDestroy", 1},
    };
    for (const Case& c : cases) {
        // Each row gets its own engine, so its log holds the errors of that row alone.
        TempContent content;
        auto engine = revline::test::makeEngine(content);
        auto* ticks = engine->createObject("Clock")->addComponent<FixedCounter>();
        GameObject* o = engine->createObject("Bad");
        auto made = std::make_unique<Thrower>();
        // Set before attaching, so that the very first hook, Awake, can already throw.
        made->throwIn = c.throwIn;
        Thrower* thrower = made.get();
        o->attach(std::move(made));
        // Each frame lasts one fixed step, so the healthy counter must reach 5. Five frames also
        // give the coroutine time to pass its wait and throw.
        for (int i = 0; i < 5; ++i) engine->frame(0.02f);
        // Copied while the thrower surely exists, since the OnDestroy row removes it below.
        const int disables = thrower->disabled;
        EXPECT_EQ(ticks->fixedSteps, 5) << c.throwIn;
        if (std::string(c.throwIn) == "OnDestroy") {
            // Nothing has failed yet in this row, as the hook runs only on removal.
            EXPECT_TRUE(thrower->enabled());
            engine->destroy(o);
            engine->frame(0.02f);  // the thrower is gone after this
        } else {
            EXPECT_FALSE(thrower->enabled()) << c.throwIn;
            EXPECT_EQ(disables, c.disables) << c.throwIn;
        }
        std::vector<std::string> errors;
        for (const LogLine& l : engine->log().lines())
            if (l.level == LogLevel::Error) errors.push_back(l.text);
        // A broken Update would log five times if the component kept running. The
        // "Update,OnDisable" row throws twice and must still yield one line, naming the first
        // failure.
        ASSERT_EQ(errors.size(), 1u) << c.throwIn;
        EXPECT_EQ(errors[0], std::string("Thrower on Bad failed in ") + c.named + ": boom; it is disabled");
    }
}
