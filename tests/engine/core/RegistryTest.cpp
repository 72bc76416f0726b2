#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/Reflection.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace revline {

// Counts its updates; `act` runs inside its first update, to change the world mid-pass.
class Ticker : public Component {
public:
    int ticks = 0;
    std::function<void()> act;
    void Update() override {
        ++ticks;
        if (auto once = std::exchange(act, nullptr)) once();
    }
};

class Quiet : public Component {};  // no hooks: never visited by the frame loop
class LoudQuiet : public Quiet {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Contact hooks, one kind each, one of three overridden, or through a base.
class ExitsOnly : public Component {
public:
    void OnTriggerExit(Collider&) override {}
};
class StaysInCollision : public Component {
public:
    void OnCollisionStay(const Collision&) override {}
};
class ExitsAndTicks : public ExitsOnly {
public:
    void Update() override {}
};

}  // namespace revline

using namespace revline;
REVLINE_COMPONENT(Ticker)
REVLINE_COMPONENT(Quiet)
REVLINE_COMPONENT(LoudQuiet, base<LoudQuiet>("Quiet"))

namespace {

struct RegistryTest : ::testing::Test {
    test::TempContent content;
    std::unique_ptr<Engine> engine = test::makeEngine(content);
    Ticker* ticker(const std::string& name) { return engine->createObject(name)->addComponent<Ticker>(); }
    std::vector<std::string> live() const {
        std::vector<std::string> names;
        engine->registry().each<Ticker>([&](Ticker& t) { names.push_back(t.gameObject().name); });
        return names;
    }
};

// What a component does to others in the middle of a pass holds at once, and nothing is visited
// twice or after it is gone.
TEST_F(RegistryTest, UpdatesSeeEnableDisableDestroyAndNewComponentsMidPass) {
    Ticker* first = ticker("First");
    Ticker* destroyed = ticker("Destroyed");
    Ticker* disabled = ticker("Disabled");
    Ticker* reenabled = ticker("Reenabled");
    Ticker* deactivated = ticker("Deactivated");
    Ticker* added = nullptr;
    engine->frame(0.02f);  // everyone starts
    reenabled->setEnabled(false);
    first->ticks = disabled->ticks = reenabled->ticks = deactivated->ticks = 0;

    first->act = [&] {
        engine->destroy(&destroyed->gameObject());
        disabled->setEnabled(false);
        reenabled->setEnabled(true);
        deactivated->gameObject().setActive(false);
        added = ticker("Added");
        first->gameObject().setActive(false);
        first->gameObject().setActive(true);  // back in the lists, at their end: not again this pass
    };
    engine->frame(0.02f);
    EXPECT_EQ(first->ticks, 1);
    EXPECT_EQ(disabled->ticks, 0);
    EXPECT_EQ(reenabled->ticks, 1) << "enabled before its turn came";
    EXPECT_EQ(deactivated->ticks, 0);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->ticks, 0) << "starts before its first update, next frame";
    EXPECT_EQ(live(), (std::vector<std::string>{"Disabled", "Reenabled", "Added", "First"}));

    engine->frame(0.02f);
    EXPECT_EQ(first->ticks, 2);
    EXPECT_EQ(added->ticks, 1);
}

TEST_F(RegistryTest, WalksSurviveChangesAndKnowTypesByBase) {
    std::vector<Ticker*> all;
    for (int i = 0; i < 6; ++i) all.push_back(ticker("T" + std::to_string(i)));
    engine->frame(0.02f);
    // Destroying and adding while walking: the removed are skipped, the added wait for the next walk.
    int seen = 0;
    engine->registry().each<Ticker>([&](Ticker& t) {
        ++seen;
        if (&t == all[0]) {
            engine->destroy(&all[3]->gameObject());
            ticker("Late");
        }
    });
    EXPECT_EQ(seen, 5);
    engine->frame(0.02f);
    EXPECT_EQ(live(), (std::vector<std::string>{"T0", "T1", "T2", "T4", "T5", "Late"}));

    GameObject* o = engine->createObject("Mixed");
    auto* loud = o->addComponent<LoudQuiet>();
    o->addComponent<Quiet>();
    EXPECT_EQ(o->getComponent<Quiet>(), loud) << "a derived class counts as its base";
    EXPECT_EQ(o->getComponents<Quiet>().size(), 2u);
    EXPECT_EQ(o->getComponent<Ticker>(), nullptr);
    int quiet = 0;
    engine->registry().each<Quiet>([&](Quiet&) { ++quiet; });
    EXPECT_EQ(quiet, 2);
    const auto before = engine->registry().version<Quiet>();
    loud->setEnabled(false);
    EXPECT_NE(engine->registry().version<Quiet>(), before);
    loud->setEnabled(true);
    engine->frame(0.02f);
    engine->frame(0.02f);
    EXPECT_EQ(loud->ticks, 2) << "overrides Update through its own class, though its base has none";
}

// Types nothing has asked the registry about yet.
template <int N>
class Unasked : public Component {};

template <int... N>
int firstOfEachUnasked(const ComponentRegistry& registry, std::integer_sequence<int, N...>) {
    return ((registry.first<Unasked<N>>() ? 1 : 0) + ...);
}

// A hook may look up any type while a walk is under way, also one the registry meets for the first time.
TEST_F(RegistryTest, AWalkGoesOnAfterLookUpsOfNewTypes) {
    engine->createObject("Loud")->addComponent<LoudQuiet>();
    engine->createObject("Plain")->addComponent<Quiet>();
    std::vector<std::string> seen;
    int found = 0;
    engine->registry().each<Quiet>([&](Quiet& q) {
        seen.push_back(q.gameObject().name);
        found += firstOfEachUnasked(engine->registry(), std::make_integer_sequence<int, 64>());
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Loud", "Plain"}));
    EXPECT_EQ(found, 0);
}

// Classes no component of has been live yet.
template <int N>
class Newcomer : public Component {};

template <int... N>
void addNewcomers(GameObject& o, std::integer_sequence<int, N...>) {
    (o.addComponent<Newcomer<N>>(), ...);
}

// A hook may add components of classes the registry has not met while a walk is under way.
TEST_F(RegistryTest, AWalkGoesOnAfterComponentsOfNewClassesArrive) {
    engine->createObject("Loud1")->addComponent<LoudQuiet>();
    engine->createObject("Loud2")->addComponent<LoudQuiet>();
    engine->createObject("Plain")->addComponent<Quiet>();
    std::vector<std::string> seen;
    engine->registry().each<Quiet>([&](Quiet& q) {
        seen.push_back(q.gameObject().name);
        if (seen.size() == 1) addNewcomers(*engine->createObject("New"), std::make_integer_sequence<int, 64>());
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Loud1", "Loud2", "Plain"}));
}

TEST_F(RegistryTest, FindByTagFollowsTagsActivityAndRemoval) {
    GameObject* a = engine->createObject("A");
    GameObject* b = engine->createObject("B");
    a->setTag("Player");
    b->setTag("Player");
    EXPECT_EQ(engine->findWithTag("Player"), a);
    a->setActive(false);
    EXPECT_EQ(engine->findWithTag("Player"), b);
    b->setTag("Other");
    EXPECT_EQ(engine->findWithTag("Player"), nullptr);
    EXPECT_EQ(engine->findWithTag("Other"), b);
    engine->destroy(b);
    EXPECT_EQ(engine->findWithTag("Other"), nullptr) << "marked for removal is gone already";
    engine->frame(0.02f);
    a->setActive(true);
    EXPECT_EQ(engine->findWithTag("Player"), a);
    EXPECT_EQ(engine->findWithTag("Untagged"), nullptr);
}

}  // namespace

// Contact events go only to classes with a contact hook of that kind, so the classification must
// see an override of any one of Enter/Stay/Exit, also one inherited from a base.
static_assert(ComponentClass::hooksOf<Quiet>() == 0);
static_assert(ComponentClass::hooksOf<Ticker>() == kUpdateHook);
static_assert(ComponentClass::hooksOf<ExitsOnly>() == kTriggerHooks);
static_assert(ComponentClass::hooksOf<StaysInCollision>() == kCollisionHooks);
static_assert(ComponentClass::hooksOf<ExitsAndTicks>() == (kTriggerHooks | kUpdateHook));
