/*
 * Checks the table that ties game actions to keyboard keys and gamepad inputs: its defaults, the
 * editing of one slot, its trip through JSON and the captions shown for input names. The editing
 * and JSON tests start from Bindings::defaults(), change an action or two and compare what should
 * be untouched with a fresh set of defaults.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "engine/input/Bindings.h"

namespace revline {
namespace {

TEST(BindingsTest, DefaultsGiveEveryInputOneActionAndOnlyKnownNames) {
    const Bindings b = Bindings::defaults();
    // Keys and pad inputs of all actions are counted in one map, so an input bound twice, even
    // within one action, shows up as 2.
    std::map<std::string, int> uses;
    for (const ActionInfo& info : allActions()) {
        for (const std::string& k : b.of(info.action).keys) {
            EXPECT_TRUE(isKnownKeyName(k)) << info.name << ": " << k;
            ++uses[k];
        }
        for (const std::string& p : b.of(info.action).pad) {
            EXPECT_TRUE(isPadInput(p)) << info.name << ": " << p;
            ++uses[p];
        }
        EXPECT_EQ(actionNamed(info.name), info.action);
    }
    for (const auto& [input, count] : uses) EXPECT_EQ(count, 1) << input << " does two things";
}

TEST(BindingsTest, SlotsReplaceMoveAndCloseUp) {
    struct Case {
        const char* what;
        std::size_t slot;
        const char* input;
        std::vector<std::string> keys;
    };
    // Throttle starts as "up" and "w". Putting "w" into slot 0 overwrites "up" and takes "w" out
    // of slot 1, so one key is left and not the same key twice.
    const Case cases[] = {
        {"second slot replaced", 1, "i", {"up", "i"}},
        {"first slot replaced", 0, "i", {"i", "w"}},
        {"bound in the other slot: it moves", 0, "w", {"w"}},
        {"first slot emptied: the second closes up", 0, "", {"w"}},
        {"past the slots: nothing", 2, "i", {"up", "w"}},
    };
    for (const Case& c : cases) {
        Bindings b = Bindings::defaults();
        b.set(Action::Throttle, InputDevice::Keyboard, c.slot, c.input);
        EXPECT_EQ(b.of(Action::Throttle).keys, c.keys) << c.what;
        EXPECT_EQ(b.of(Action::Throttle).pad, Bindings::defaults().of(Action::Throttle).pad) << c.what;
    }
    Bindings b = Bindings::defaults();
    // Lights has "pad x" already and keeps it: set() lets two actions hold the same input, and
    // sharing() names the others that do, leaving out the action asked about.
    b.set(Action::Handbrake, InputDevice::Pad, 1, "pad x");
    EXPECT_EQ(b.sharing(Action::Handbrake, "pad x"), std::vector<Action>{Action::Lights});
    EXPECT_TRUE(b.sharing(Action::Handbrake, "pad a").empty());
}

TEST(BindingsTest, JsonKeepsTheChoicesAndLeavesOutWhatItDoesNotKnow) {
    Bindings chosen = Bindings::defaults();
    chosen.set(Action::Lights, InputDevice::Keyboard, 0, "k");
    // An emptied pad list has to come back empty, not as the default.
    chosen.set(Action::Handbrake, InputDevice::Pad, 0, "");
    std::string warning;
    EXPECT_EQ(bindingsFromJson(bindingsToJson(chosen), warning), chosen);
    EXPECT_EQ(warning, "");

    // "f13" is dropped with a warning before the slots are filled, so "j" moves up to second place
    // and "h" finds no slot left. What the JSON does not mention, the pad inputs of lights and all
    // of throttle, stays at its default.
    const auto json = nlohmann::json::parse(R"({
        "lights": {"keys": ["k", "f13", "j", "h"]},
        "handbrake": {"pad": []},
        "teleport": {"keys": ["t"]}})");
    const Bindings read = bindingsFromJson(json, warning);
    EXPECT_EQ(read.of(Action::Lights).keys, (std::vector<std::string>{"k", "j"}));
    EXPECT_EQ(read.of(Action::Lights).pad, Bindings::defaults().of(Action::Lights).pad);
    EXPECT_TRUE(read.of(Action::Handbrake).pad.empty());
    EXPECT_EQ(read.of(Action::Throttle), Bindings::defaults().of(Action::Throttle));
    EXPECT_NE(warning.find("f13"), std::string::npos) << warning;

    // A fresh string, so the name found in it cannot be left over from the read above.
    std::string second;
    bindingsFromJson(nlohmann::json::parse(R"({"teleport": {}})"), second);
    EXPECT_NE(second.find("teleport"), std::string::npos) << second;
}

TEST(BindingsTest, CaptionsReadAsThePlayerSeesThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"w", "W"},     {"left shift", "Left Shift"},           {"escape", "Esc"},
        {"pad a", "A"}, {"pad right trigger", "Right trigger"},
    };
    for (const auto& [name, caption] : cases) EXPECT_EQ(inputCaption(name), caption);
}

}  // namespace
}  // namespace revline
