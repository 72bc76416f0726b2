/*
 * Checks the garage menu as a state machine in which each operation sets the current menu and
 * starts slides on the panels involved. `MenuWorld` builds the panels and paths, `apply` runs an
 * operation by name, and `sliding` lists the running slides as text to compare with a table. Tests
 * have to let the start-up wait and its slides finish first, because the end of that wait sets the
 * state and starts slides of its own. Separate tests cover the wait, interrupted slides and absent
 * panels.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <sstream>

#include "game/menus/MenuManager.h"
#include "platform/tween/TweenMotion.h"
#include "platform/tween/TweenPath.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace revline {
namespace {

using Menus = MenuManager::Menus;

// These names serve as object names and as keys of `elements`. Their order is also the order of
// the text from `sliding`, so reordering them would break the expected strings in the tables.
const char* const kElements[] = {"back",          "bottomBar", "arrowRight",  "arrowLeft", "tirePanel",
                                 "paintPanel",    "susPanel",  "customTypes", "options",   "levelSelect",
                                 "networkSingle", "network",   "modes",       "mode"};
// The order decides where each path lies, because the constructor stacks them 10 units apart, each
// one followed by its `_R` partner.
const char* const kPaths[] = {"TopLeft_Trans", "BottomRight_Trans", "Arrow_Left",  "Arrow_Right",
                              "CustomTypes",   "BottomLeft_Trans",  "Center_Trans"};

// A menu whose fourteen elements are plain objects named after their fields, with every path laid
// out, so a test can see which element started which slide.
struct MenuWorld {
    test::TempContent content;
    std::unique_ptr<Engine> engine = test::makeEngine(content);
    MenuManager* menu = nullptr;
    std::map<std::string, GameObject*> elements;

    MenuWorld() {
        GameObject* paths = engine->createObject("Paths");
        float y = 0;
        for (const char* p : kPaths) {
            for (const std::string& name : {std::string(p), std::string(p) + "_R"}) {
                auto* path = engine->createObject(name, &paths->transform())->addComponent<TweenPath>();
                // Every path has its own height, so an element's final position tells which path
                // it followed.
                path->points = {Vec3(0, y, 0), Vec3(100, y, 0)};
                y += 10;
            }
        }
        for (const char* e : kElements) elements[e] = engine->createObject(e);
        menu = engine->createObject("Menu")->addComponent<MenuManager>();
        // The panels are assigned before any frame runs, so the menu has them when its start-up
        // wait ends.
        MenuManager::Panels& u = menu->panels;
        u.back = elements["back"];
        u.bottomBar = elements["bottomBar"];
        u.arrowRight = elements["arrowRight"];
        u.arrowLeft = elements["arrowLeft"];
        u.tirePanel = elements["tirePanel"];
        u.paintPanel = elements["paintPanel"];
        u.susPanel = elements["susPanel"];
        u.customTypes = elements["customTypes"];
        u.options = elements["options"];
        u.levelSelect = elements["levelSelect"];
        u.networkSingle = elements["networkSingle"];
        u.network = elements["network"];
        u.modes = elements["modes"];
        u.mode = elements["mode"];
    }

    void run(float seconds) {
        // Adding a half rounds to the nearest whole frame, since a product just below a whole
        // number would otherwise lose one: 0.7 s gives 42 frames and 0.1 s gives 6.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine->frame(1.0f / 60);
    }
    // "element:path" of every slide still running, in element order.
    std::string sliding() const {
        std::string out;
        for (const char* e : kElements) {
            auto* m = elements.at(e)->getComponent<TweenMotion>();
            // An element has no motion component until its first slide, and keeps it, no longer
            // moving, after the slide ends. Both cases count as still.
            if (!m || !m->moving()) continue;
            if (!out.empty()) out += ' ';
            out.append(e).append(":").append(m->path);
            // Easing and duration are checked here, so every test that lists slides verifies them
            // as well.
            EXPECT_EQ(m->easeType, "linear") << e;
            EXPECT_FLOAT_EQ(m->seconds, 0.1f) << e;
        }
        return out;
    }
    // Maps the words used in the tables to menu calls. Whatever follows "Level:" is passed on
    // unchanged, so "Level:City" loads "City". An unknown word fails the test instead of being
    // skipped.
    void apply(const std::string& op) {
        if (op == "Back") menu->BackButton();
        else if (op == "Customize") menu->CustomizeButton();
        else if (op == "Tire") menu->TirePanelButton();
        else if (op == "Paint") menu->PaintPanelButton();
        else if (op == "Sus") menu->SusPanelButton();
        else if (op == "Options") menu->Options();
        else if (op == "LevelSelect") menu->LevelSelect();
        else if (op == "Multi") menu->Multiplayer();
        else if (op == "Single") menu->Singleplayer();
        else if (op.rfind("Level:", 0) == 0) menu->LevelLoad(op.substr(6));
        else ADD_FAILURE() << "unknown op " << op;
    }
};

// `slides` must name every slide and no others, in the order of `kElements`, because it is
// compared as one string.
struct Step {
    const char* name;
    const char* before;  // operations that reach the starting state, space separated
    const char* op;
    Menus state;
    const char* slides;  // every slide the operation starts
};

class MenuStep : public ::testing::TestWithParam<Step> {};

TEST_P(MenuStep, StartsItsSlidesAndSetsItsState) {
    const Step& s = GetParam();
    MenuWorld w;
    // Long enough for the half-second wait and the 0.1 s slides after it, so the menu is at rest
    // before the first operation.
    w.run(0.7f);
    ASSERT_EQ(w.sliding(), "");
    std::istringstream before(s.before);
    for (std::string op; before >> op;) {
        w.apply(op);
        // Twice the length of a slide, so each preparing operation has settled before the next one
        // starts.
        w.run(0.2f);
    }
    ASSERT_EQ(w.sliding(), "");
    w.apply(s.op);
    // State and slides are checked with no frame in between: the operation has to set both during
    // the call.
    EXPECT_EQ(w.menu->currentMenu(), s.state);
    EXPECT_EQ(w.sliding(), s.slides);
    w.run(0.1f);
    EXPECT_EQ(w.sliding(), "") << "slides take 0.1 s";
}

// The three elements that come in with the main menu. `back` is left out, and the start-up tests
// add it in front.
constexpr const char* kToMain = "bottomBar:BottomRight_Trans arrowRight:Arrow_Right arrowLeft:Arrow_Left";

// An element that leaves takes the `_R` path and one that arrives takes the plain path. Level
// names are compared exactly: "staduim" leads to `Network_`, while "Staduim", "stadium" and "City"
// all lead to `NetworkSingle`. `Multi` depends on the state, giving `Modes` from one of these
// panels and `Mode` from the other.
INSTANTIATE_TEST_SUITE_P(
    Forward, MenuStep,
    ::testing::Values(
        Step{"Customize", "", "Customize", Menus::CustomizeSelection,
             "bottomBar:BottomRight_Trans_R arrowRight:Arrow_Right_R arrowLeft:Arrow_Left_R customTypes:CustomTypes"},
        Step{"Tire", "Customize", "Tire", Menus::TireCustom, "tirePanel:BottomLeft_Trans customTypes:CustomTypes_R"},
        Step{"Paint", "Customize", "Paint", Menus::PaintCustom,
             "paintPanel:BottomLeft_Trans customTypes:CustomTypes_R"},
        Step{"Sus", "Customize", "Sus", Menus::SusCustom, "susPanel:BottomLeft_Trans customTypes:CustomTypes_R"},
        Step{"Options", "", "Options", Menus::Options,
             "bottomBar:BottomRight_Trans_R arrowRight:Arrow_Right_R arrowLeft:Arrow_Left_R options:Center_Trans"},
        Step{"LevelSelect", "", "LevelSelect", Menus::LevelSelect,
             "back:TopLeft_Trans_R bottomBar:BottomRight_Trans_R arrowRight:Arrow_Right_R arrowLeft:Arrow_Left_R "
             "levelSelect:Center_Trans"},
        Step{"LevelCity", "LevelSelect", "Level:City", Menus::NetworkSingle,
             "levelSelect:Center_Trans_R networkSingle:Center_Trans"},
        Step{"LevelStaduim", "LevelSelect", "Level:staduim", Menus::Network_,
             "levelSelect:Center_Trans_R network:Center_Trans"},
        Step{"LevelCapitalStaduim", "LevelSelect", "Level:Staduim", Menus::NetworkSingle,
             "levelSelect:Center_Trans_R networkSingle:Center_Trans"},
        Step{"LevelStadium", "LevelSelect", "Level:stadium", Menus::NetworkSingle,
             "levelSelect:Center_Trans_R networkSingle:Center_Trans"},
        Step{"Single", "LevelSelect Level:City", "Single", Menus::Modes,
             "networkSingle:Center_Trans_R modes:Center_Trans"},
        Step{"MultiOnSingle", "LevelSelect Level:City", "Multi", Menus::Modes,
             "networkSingle:Center_Trans_R modes:Center_Trans"},
        Step{"MultiOnNetwork", "LevelSelect Level:staduim", "Multi", Menus::Mode,
             "network:Center_Trans_R mode:Center_Trans"},
        // Singleplayer looks at no state: on the stadium panel it still brings in `modes`.
        Step{"SingleOnNetwork", "LevelSelect Level:staduim", "Single", Menus::Modes,
             "networkSingle:Center_Trans_R modes:Center_Trans"}),
    [](const auto& info) { return std::string(info.param.name); });

// Back swaps the two directions: the current panel leaves on its `_R` path and the previous one
// returns on the plain path. From the main menu it does nothing. `back` itself moves only on
// leaving the level selection, since that is the screen that sent it away.
INSTANTIATE_TEST_SUITE_P(
    Back, MenuStep,
    ::testing::Values(
        Step{"MainMenu", "", "Back", Menus::MainMenu, ""},
        Step{"CustomizeSelection", "Customize", "Back", Menus::MainMenu,
             "bottomBar:BottomRight_Trans arrowRight:Arrow_Right arrowLeft:Arrow_Left customTypes:CustomTypes_R"},
        Step{"TireCustom", "Customize Tire", "Back", Menus::CustomizeSelection,
             "tirePanel:BottomLeft_Trans_R customTypes:CustomTypes"},
        Step{"PaintCustom", "Customize Paint", "Back", Menus::CustomizeSelection,
             "paintPanel:BottomLeft_Trans_R customTypes:CustomTypes"},
        Step{"SusCustom", "Customize Sus", "Back", Menus::CustomizeSelection,
             "susPanel:BottomLeft_Trans_R customTypes:CustomTypes"},
        Step{"Options", "Options", "Back", Menus::MainMenu,
             "bottomBar:BottomRight_Trans arrowRight:Arrow_Right arrowLeft:Arrow_Left options:Center_Trans_R"},
        Step{"LevelSelect", "LevelSelect", "Back", Menus::MainMenu,
             "back:TopLeft_Trans bottomBar:BottomRight_Trans arrowRight:Arrow_Right arrowLeft:Arrow_Left "
             "levelSelect:Center_Trans_R"},
        Step{"NetworkSingle", "LevelSelect Level:City", "Back", Menus::LevelSelect,
             "levelSelect:Center_Trans networkSingle:Center_Trans_R"},
        Step{"Network_", "LevelSelect Level:staduim", "Back", Menus::LevelSelect,
             "levelSelect:Center_Trans network:Center_Trans_R"},
        Step{"Modes", "LevelSelect Level:City Single", "Back", Menus::NetworkSingle,
             "networkSingle:Center_Trans modes:Center_Trans_R"},
        Step{"Mode", "LevelSelect Level:staduim Multi", "Back", Menus::Network_,
             "network:Center_Trans mode:Center_Trans_R"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuManagerStartUp, WaitsHalfASecondOfGameTime) {
    MenuWorld w;
    // At half speed the wait of 0.5 s of game time takes a full second of frames, so a wait
    // measured in unscaled time would end too early and fail the first check.
    w.engine->time().timeScale = 0.5f;
    w.run(0.9f);  // 0.45 s of game time
    EXPECT_EQ(w.sliding(), "");
    // Not merely at rest: no slide has ever been started on the element.
    EXPECT_EQ(w.elements["back"]->getComponent<TweenMotion>(), nullptr);
    // Game time is now 0.525 s, just past the wait, so the 0.1 s slides are still running and can
    // be listed.
    w.run(0.15f);
    const std::string started = "back:TopLeft_Trans " + std::string(kToMain);
    EXPECT_EQ(w.sliding(), started);
    EXPECT_EQ(w.menu->currentMenu(), Menus::MainMenu);
}

TEST(MenuManagerStartUp, AnEarlyOperationKeepsItsStateUntilTheWaitEnds) {
    MenuWorld w;
    w.run(0.2f);
    // Called 0.2 s into the wait, when no start-up slide has begun. The menu accepts the operation
    // at once.
    w.menu->LevelSelect();
    EXPECT_EQ(w.menu->currentMenu(), Menus::LevelSelect);
    // 0.45 s in total, still inside the wait. The next 0.1 s crosses the half second, and the
    // state then returns to the main menu whatever was chosen before.
    w.run(0.25f);
    EXPECT_EQ(w.menu->currentMenu(), Menus::LevelSelect);
    w.run(0.1f);
    EXPECT_EQ(w.menu->currentMenu(), Menus::MainMenu);
    EXPECT_EQ(w.sliding(), "back:TopLeft_Trans " + std::string(kToMain));
}

TEST(MenuManagerSlides, ANewSlideReplacesOneStillRunning) {
    MenuWorld w;
    w.run(0.7f);
    w.menu->Options();
    // Half of a slide's length, so the options panel is still on its way in when Back sends it out
    // again.
    w.run(0.05f);
    w.menu->BackButton();
    w.run(0.1f);
    GameObject* options = w.elements["options"];
    // The same component carries the new path, so the first slide cannot go on beside it and pull
    // the panel back.
    EXPECT_EQ(options->getComponent<TweenMotion>()->path, "Center_Trans_R");
    // Center_Trans_R is the fourteenth path: it ends at (100, 130).
    EXPECT_NEAR(glm::length(options->transform().localPosition() - Vec3(100, 130, 0)), 0, 1e-3);
}

TEST(MenuManagerSlides, ElementsLeftOutOfTheSceneAreSkipped) {
    MenuWorld w;
    // Cleared before the first frame, so the start-up slides also meet empty panels.
    w.menu->panels = {};
    w.run(0.7f);
    w.menu->CustomizeButton();
    w.menu->TirePanelButton();
    w.menu->BackButton();
    // The state still moves from `CustomizeSelection` to `TireCustom` and back, although there is
    // nothing to slide.
    EXPECT_EQ(w.menu->currentMenu(), Menus::CustomizeSelection);
    EXPECT_EQ(w.sliding(), "");
}

}  // namespace
}  // namespace revline
