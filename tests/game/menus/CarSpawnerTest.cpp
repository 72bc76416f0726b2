/*
 * Checks that the car chosen in the preferences appears in a loaded scene, and that menu
 * components switch scenes. Spawning tests store a name or an index, load a fixture scene and run
 * a frame before looking for the car. Scene-switching tests trigger a component and then run
 * another frame, since the active scene does not change during the call itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Widgets.h"
#include "game/driving/MiniMapCamera.h"
#include "game/driving/UIcarController.h"
#include "game/menus/CarSpawn.h"
#include "game/menus/OpenScene.h"
#include "platform/vehicles/StandardCarController.h"
#include "tests/SceneLoading.h"

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60;

// The preferences live in memory, so every engine starts with no stored choice and tests cannot
// affect each other. The catalogue is loaded before the engine is handed out, ahead of any scene.
std::unique_ptr<Engine> fixtureEngine() {
    auto e = std::make_unique<Engine>(std::string(REVLINE_SOURCE_DIR) + "/tests/fixtures/garage",
                                      PrefsStore::open(":memory:"));
    e->loadCatalogue();
    return e;
}

// Compares whole names, case included, and leaves out objects that are already being destroyed.
int countNamed(const Engine& e, const std::string& name) {
    int n = 0;
    e.visit([&](GameObject& o) { n += o.name == name && !o.isDestroying(); });
    return n;
}

// `twins` and `solos` are how many cars of each name should exist after the spawn; `child` is
// checked under Twin alone.
struct NameCase {
    const char* label;
    const char* stored;  // nullptr: key absent
    int twins, solos;
    const char* child;  // child that tells which template was copied
};

class CarSpawnerByName : public ::testing::TestWithParam<NameCase> {};

TEST_P(CarSpawnerByName, SpawnsTheFirstTemplateOfTheStoredNameOnly) {
    const NameCase& c = GetParam();
    auto e = fixtureEngine();
    // Stored before the scene loads, so that the spawner finds it whenever it first looks.
    if (c.stored) e->prefs().setString("CurrentCar", c.stored);
    test::loadScene(*e, "Spawn");
    e->frame(kFrame);
    EXPECT_EQ(countNamed(*e, "Twin"), c.twins);
    EXPECT_EQ(countNamed(*e, "Solo"), c.solos);
    if (c.child) {
        EXPECT_NE(e->find(std::string("Twin/") + c.child), nullptr);
    }
    // Holds for every case: where two templates share a name, the second must not be copied.
    EXPECT_EQ(e->find("Twin/Second"), nullptr);
    // A missing key behaves like an empty name, so the expected log line then starts directly with
    // the fixed text.
    const std::string name = c.stored ? c.stored : "";
    bool sawPosition = false, sawName = false;
    for (const LogLine& line : e->log().lines()) {
        // Log texts are compared exactly, including their capitals and missing spaces. Both lines
        // are expected even when no template matches and nothing is spawned.
        sawPosition |= line.text == "Pos To be sPAWNED(5.0, 1.0, 7.0)";
        sawName |= line.text == name + "Should be Spawned";
    }
    EXPECT_TRUE(sawPosition);
    EXPECT_TRUE(sawName);
}

// The name has to match exactly: "twin" finds nothing although "Twin" exists. An absent and an
// empty name spawn nothing either.
INSTANTIATE_TEST_SUITE_P(Cases, CarSpawnerByName,
                         ::testing::Values(NameCase{"first_of_two_equal", "Twin", 1, 0, "First"},
                                           NameCase{"last_template", "Solo", 0, 1, nullptr},
                                           NameCase{"unknown", "Ghost", 0, 0, nullptr},
                                           NameCase{"case_differs", "twin", 0, 0, nullptr},
                                           NameCase{"absent", nullptr, 0, 0, nullptr},
                                           NameCase{"empty", "", 0, 0, nullptr}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(CarSpawner, PlacesTheCarAtTheSpawnPointTurnedAQuarter) {
    auto e = fixtureEngine();
    e->prefs().setString("CurrentCar", "Solo");
    test::loadScene(*e, "Spawn");
    e->frame(kFrame);
    GameObject* car = e->find("Solo");
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->activeSelf());
    const Vec3 p = car->transform().position();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    EXPECT_NEAR(p.z, 7, 1e-4);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(car->transform().rotation(), quatFromEuler({0, 90, 0}))), 1, 1e-5);
}

// The mark for an absent key is -100 because -1 is itself one of the tested indices. `spawned` is
// null where no car should appear.
struct IndexCase {
    const char* label;
    int stored;  // -100: key absent
    const char* spawned;
};

class CarSpawnByIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(CarSpawnByIndex, SpawnsTheIndexedCarAndHandsItToHudAndMinimap) {
    const IndexCase& c = GetParam();
    auto e = fixtureEngine();
    if (c.stored != -100) e->prefs().setInt("CarSelected", c.stored);
    test::loadScene(*e, "IndexSpawn");
    e->frame(kFrame);
    auto* hud = e->findObjectOfType<UIcarController>();
    auto* minimap = e->findObjectOfType<MiniMapCamera>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(minimap, nullptr);
    // Adding both counts also catches a second car spawned beside the right one.
    EXPECT_EQ(countNamed(*e, "Alpha") + countNamed(*e, "Beta"), c.spawned ? 1 : 0);
    if (!c.spawned) {
        // With no car there is nothing to hand over, so the HUD and the minimap must both stay
        // unconnected.
        EXPECT_FALSE(hud->controller);
        EXPECT_FALSE(minimap->target);
        return;
    }
    GameObject* car = e->find(c.spawned);
    ASSERT_NE(car, nullptr);
    // Identity is compared, not just presence: the HUD must hold this car's own controller and the
    // minimap its transform.
    EXPECT_EQ(hud->controller.get(), car->getComponent<StandardCarController>());
    EXPECT_EQ(minimap->target.get(), &car->transform());
    const Vec3 p = car->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_NEAR(std::abs(glm::dot(car->transform().rotation(), quatFromEuler({0, 45, 0}))), 1, 1e-5);
}

// Index 1 is the last valid one. A missing key counts as 0, while an index outside the list spawns
// nothing instead of falling back to the first car.
INSTANTIATE_TEST_SUITE_P(Cases, CarSpawnByIndex,
                         ::testing::Values(IndexCase{"absent_is_first", -100, "Alpha"}, IndexCase{"second", 1, "Beta"},
                                           IndexCase{"past_the_end", 2, nullptr}, IndexCase{"negative", -1, nullptr}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SceneSwitching, RaceSelectLoadsAtTheEndOfTheFrame) {
    auto e = fixtureEngine();
    test::loadScene(*e, "Switch");
    e->frame(kFrame);
    auto* race = e->find("Race")->getComponentByTypeName("RaceSelect");
    ASSERT_NE(race, nullptr);
    // The operation is looked up by name through the type information and not called as a C++
    // method, so its registration is tested too.
    race->typeInfo()->findOp("LoadScene")->invoke(*race, Json());
    // Still the old scene: the call only asks for the change, and the next frame carries it out.
    EXPECT_EQ(e->activeScene().name, "Switch");
    e->frame(kFrame);
    EXPECT_EQ(e->activeScene().name, "Start");
}

TEST(SceneSwitching, OpenSceneLoadsOnEntryOnlyWhenAskedTo) {
    for (bool onTrigger : {false, true}) {
        // A new engine for each pass, so that the scene and the gate start out the same for both
        // settings.
        auto e = fixtureEngine();
        test::loadScene(*e, "Switch");
        e->frame(kFrame);
        auto* gate = e->find("Gate")->getComponent<OpenScene>();
        gate->OnTrigger = onTrigger;
        GameObject* visitor = e->createObject("Visitor");
        auto* box = visitor->addComponent<BoxCollider>();
        // The trigger handler is called directly, so the test needs neither movement nor a physics
        // overlap.
        gate->OnTriggerEnter(*box);
        e->frame(kFrame);
        EXPECT_EQ(e->activeScene().name, onTrigger ? "Start" : "Switch") << "OnTrigger " << onTrigger;
    }
}

TEST(SceneSwitching, OpenSceneLoadsTheNameItIsGiven) {
    auto e = fixtureEngine();
    test::loadScene(*e, "Switch");
    e->frame(kFrame);
    // No `OnTrigger` is set here: a direct call with a name does not depend on that switch.
    e->find("Gate")->getComponent<OpenScene>()->openScene("Spawn");
    e->frame(kFrame);
    EXPECT_EQ(e->activeScene().name, "Spawn");
}

TEST(SceneSwitching, LoadSceneButtonWithoutALoaderStillLoads) {
    auto e = fixtureEngine();
    test::loadScene(*e, "Switch");
    e->frame(kFrame);
    GameObject* button = e->find("MapButton");
    ASSERT_NE(button, nullptr);
    button->getComponent<Button>()->click();
    // The button hides during the click itself, while the scene changes in the frame that follows.
    EXPECT_FALSE(button->activeSelf());
    e->frame(kFrame);
    EXPECT_EQ(e->activeScene().name, "Start");
}

}  // namespace
}  // namespace revline
