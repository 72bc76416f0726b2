#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Bindings.h"
#include "engine/input/Seat.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Widgets.h"
#include "game/driving/KeyHints.h"
#include "tests/GameEngine.h"
#include "tests/SceneLoading.h"

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string textOf(Engine& engine, const std::string& path) {
    GameObject* object = engine.findPath(path);
    const Text* text = object ? object->getComponent<Text>() : nullptr;
    return text ? text->text : "<missing " + path + ">";
}

float widthOf(Engine& engine, const std::string& path) {
    GameObject* object = engine.findPath(path);
    const auto* rect = object ? object->getComponent<RectTransform>() : nullptr;
    return rect ? rect->sizeDelta.x : -1.0f;
}

// The hints keep what they showed from frame to frame: a binding changed while driving shows at
// the next frame, on the key cap (sized to it) and in the lines that name the button.
TEST(KeyHintsTest, CapsAndHintLinesFollowARebindingWhileDriving) {
    auto engine = test::gameEngine();
    engine->prefs().setString("CurrentCar", "Kestrel");
    test::loadScene(*engine, "City");
    for (int i = 0; i < 3; ++i) engine->frame(kFrame);
    const std::string before = textOf(*engine, "CarUI/Hint/Key0/Name");
    const float capBefore = widthOf(*engine, "CarUI/Hint/Key0");
    ASSERT_FALSE(before.empty());

    Bindings rebound = engine->shared<Seats>().bindings();
    rebound.set(Action::Pause, InputDevice::Keyboard, 0, "left shift");
    rebound.set(Action::RestartLap, InputDevice::Keyboard, 0, "backspace");
    engine->shared<Seats>().setBindings(rebound);
    engine->frame(kFrame);
    EXPECT_EQ(textOf(*engine, "CarUI/Hint/Key0/Name"), "Left Shift");
    EXPECT_GT(widthOf(*engine, "CarUI/Hint/Key0"), capBefore);
    EXPECT_EQ(textOf(*engine, "LapHUD/Panel/Times/Restart"), "Backspace: restart lap");

    // And back: nothing of the other binding is left over.
    engine->shared<Seats>().setBindings(Bindings::defaults());
    engine->frame(kFrame);
    EXPECT_EQ(textOf(*engine, "CarUI/Hint/Key0/Name"), before);
    EXPECT_EQ(widthOf(*engine, "CarUI/Hint/Key0"), capBefore);
}

}  // namespace
}  // namespace revline
