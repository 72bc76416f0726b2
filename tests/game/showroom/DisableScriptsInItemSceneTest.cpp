/*
 * Loads a one-object scene written as JSON and checks whether the behaviours listed in its
 * DisableScriptsInItemScene component end up disabled. The parameterised cases vary the loaded
 * scene's name and the name the component is given; a separate test checks that the switching off
 * comes before the first update.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "game/showroom/ViewItem.h"
#include "tests/SceneLoading.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace revline {
namespace {

struct SceneCase {
    std::string activeScene;
    std::string itemSelectionScene;
    // Expected result: true when the two names above match character for character.
    bool switchedOff;
};

// A model with two behaviours listed (and an empty slot between them), loaded in a scene of the
// given name.
void loadModel(test::TempContent& content, Engine& engine, const SceneCase& c) {
    // Both files have to be written before loadCatalogue and loadScene further down.
    content.write("scenes.json", R"({"scenes": [")" + c.activeScene + R"("]})");
    // The null stands between the two references, so PanelSwitch is reached only if the empty slot
    // is passed over rather than ending the list.
    content.scene(c.activeScene, R"({"objects": [{"name": "Model", "components": [
        {"type": "ViewItem", "sensitivity": 1},
        {"type": "PanelSwitch"},
        {"type": "DisableScriptsInItemScene", "itemSelectionScene": ")" +
                                     c.itemSelectionScene + R"(",
         "scripts": [{"ref": "Model", "component": "ViewItem"}, null,
                     {"ref": "Model", "component": "PanelSwitch"}]}]}]})");
    engine.loadCatalogue();
    test::loadScene(engine, c.activeScene);
    engine.frame(1.0f / 60);
}

class DisableScriptsInItemSceneTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(DisableScriptsInItemSceneTest, SwitchesOffOnlyInTheSceneNamedExactly) {
    const SceneCase& c = GetParam();
    test::TempContent content;
    auto engine = test::makeEngine(content);
    loadModel(content, *engine, c);
    GameObject* model = engine->findPath("Model");
    ASSERT_NE(model, nullptr);
    for (Component* behaviour :
         {model->getComponentByTypeName("ViewItem"), model->getComponentByTypeName("PanelSwitch")}) {
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ(behaviour->enabled(), !c.switchedOff) << c.activeScene << " / " << c.itemSelectionScene;
    }
}

// Only the identical name switches off. Different case, a trailing space, no name or another scene
// leaves both behaviours enabled.
INSTANTIATE_TEST_SUITE_P(
    SceneNames, DisableScriptsInItemSceneTest,
    ::testing::Values(SceneCase{"ItemScene", "ItemScene", true}, SceneCase{"ItemScene", "itemscene", false},
                      SceneCase{"ItemScene", "ITEMSCENE", false}, SceneCase{"ItemScene", "ItemScene ", false},
                      SceneCase{"ItemScene", "", false}, SceneCase{"Showroom", "ItemScene", false}));

TEST(DisableScriptsInItemScene, SwitchedOffBeforeTheFirstUpdate) {
    test::TempContent content;
    auto engine = test::makeEngine(content);
    loadModel(content, *engine, {"ItemScene", "ItemScene", true});
    // A switched-off turner never turned, not even in the frame the scene started.
    auto* view = engine->findPath("Model")->getComponent<ViewItem>();
    // The w of a rotation is the cosine of half its angle, so 1 means no turn.
    EXPECT_FLOAT_EQ(view->transform().localRotation().w, 1.0f);
}

}  // namespace
}  // namespace revline
