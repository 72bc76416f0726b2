/*
 * Feeds SDL events to SdlInput and reads the outcome from the Input it drives. Most cases build
 * their events by hand, while the last two attach SDL's virtual joysticks and drain the real event
 * queue. Either way events are handled first, and frame() then starts the input frame in which key
 * edges, axes and touches are read. The window size goes along with each event, because positions
 * have to be converted to pixels with y up.
 */
#include <cstdlib>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/window/SdlInput.h"

namespace revline {
namespace {

const glm::ivec2 window{1280, 720};

// The event is zeroed first, so `repeat` is 0 and a key-down counts as a fresh press unless the
// caller changes it.
SDL_Event key(SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
}

// `which` stays 0, so all hand-built controller events carry the same joystick id, although these
// tests attach no device for them. `value` uses SDL's range of -32768 to 32767.
SDL_Event padAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event padButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void frame() { input_.beginFrame(); }
    Input input_;
    // Built from input_, so it has to be declared after it.
    SdlInput sdl_{input_};
};

TEST_F(SdlInputTest, KeysUseTheEngineNames) {
    const std::pair<SDL_Keycode, const char*> table[] = {
        {SDLK_a, "a"},
        {SDLK_z, "z"},
        {SDLK_0, "0"},
        {SDLK_9, "9"},
        {SDLK_ESCAPE, "escape"},
        {SDLK_SPACE, "space"},
        {SDLK_RETURN, "return"},
        {SDLK_TAB, "tab"},
        {SDLK_BACKSPACE, "backspace"},
        {SDLK_DELETE, "delete"},
        {SDLK_LEFT, "left"},
        {SDLK_RIGHT, "right"},
        {SDLK_UP, "up"},
        {SDLK_DOWN, "down"},
        {SDLK_LSHIFT, "left shift"},
        {SDLK_RSHIFT, "right shift"},
        {SDLK_LCTRL, "left ctrl"},
        {SDLK_RCTRL, "right ctrl"},
        {SDLK_DELETE, "delete"},
        {SDLK_F1, "f1"},
        {SDLK_F12, "f12"},
        {SDLK_CAPSLOCK, ""},
    };
    for (const auto& [sym, name] : table) EXPECT_EQ(SdlInput::keyName(sym), name) << sym;
}

TEST_F(SdlInputTest, KeyboardHoldsAndReleases) {
    sdl_.handle(key(SDLK_w, true), window);
    frame();
    EXPECT_TRUE(input_.getKeyDown("w"));
    EXPECT_EQ(input_.getAxis("Vertical"), 1.0f);
    SDL_Event repeat = key(SDLK_w, true);
    // SDL marks the key-downs of a key kept pressed this way. They must keep the key held without
    // reporting a second press.
    repeat.key.repeat = 1;
    sdl_.handle(repeat, window);
    frame();
    EXPECT_TRUE(input_.getKey("w"));
    EXPECT_FALSE(input_.getKeyDown("w"));
    sdl_.handle(key(SDLK_w, false), window);
    frame();
    EXPECT_TRUE(input_.getKeyUp("w"));
}

TEST_F(SdlInputTest, MouseAndTouchPositionsAreWindowPixelsWithYUp) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    // SDL counts y from the top: 20 down in a window 720 high is 700 up, as checked below.
    move.motion.y = 20;
    sdl_.handle(move, window);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the right button 3 and the middle one 2, while the engine's index for the right
    // button is 1.
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 100;
    press.button.y = 20;
    sdl_.handle(press, window);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise field is set and the whole-number `y` stays 0, so the scroll amount has to
    // come from here.
    wheel.wheel.preciseY = 2.0f;
    sdl_.handle(wheel, window);
    frame();
    EXPECT_EQ(input_.mousePosition(), glm::vec2(100, 700));
    EXPECT_TRUE(input_.getMouseButtonDown(1));
    EXPECT_FALSE(input_.getMouseButton(0));
    EXPECT_FLOAT_EQ(input_.scrollDelta(), 2.0f);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL finger ids can be any large number; the engine's touch gets a small one of its own.
    finger.tfinger.fingerId = 987654321;
    // Touches arrive as fractions of the window with y down: 0.25 * 1280 = 320, and 720 - 0.25 *
    // 720 = 540.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    sdl_.handle(finger, window);
    frame();
    ASSERT_EQ(input_.touchCount(), 1);
    EXPECT_EQ(input_.touches()[0].fingerId, 0);  // small ids, from 0
    EXPECT_EQ(input_.touches()[0].position, glm::vec2(320, 540));
    // Position and finger id are kept from the press, so this ends the same touch. It stays listed
    // for one more frame as Ended and is gone in the frame after.
    finger.type = SDL_FINGERUP;
    sdl_.handle(finger, window);
    frame();
    ASSERT_EQ(input_.touchCount(), 1);
    EXPECT_EQ(input_.touches()[0].phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(input_.touchCount(), 0);
}

TEST_F(SdlInputTest, ControllerStickSteersAndTriggersDrive) {
    struct Case {
        Uint8 axis;
        Sint16 value;
        const char* engineAxis;
        float expected;
    };
    // The rows run in order and the state carries over. The right trigger is still full when the
    // left one comes in (1 - 1 = 0), letting it go leaves -1, and the last row releases the left
    // one. Reordering the rows changes the expected values.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, "Horizontal", 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, "Horizontal", -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, 3000, "Horizontal", 0.0f},  // inside the dead zone
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, "Vertical", 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, "Vertical", 0.0f},  // both pedals: they cancel
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, "Vertical", -1.0f},  // brake alone
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, "Vertical", 0.0f},
    };
    for (const Case& c : cases) {
        sdl_.handle(padAxis(c.axis, c.value), window);
        frame();
        EXPECT_NEAR(input_.getAxis(c.engineAxis), c.expected, 1e-3f) << int(c.axis) << " " << c.value;
    }
    // Half a push reads as less than half, because the dead zone is taken off before the rest is
    // stretched to 0..1. A dead zone of 0.2, for example, would give (0.5 - 0.2) / 0.8 = 0.375.
    // The bounds leave room for its exact size.
    sdl_.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 16384), window);
    frame();
    const float half = input_.getAxis("Horizontal");
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.5f);
}

// Each button holds an input of its own and none of the keyboard's, so an action bound away from
// a button (the handbrake off A) is not still done by it.
TEST_F(SdlInputTest, ControllerButtonsHoldInputsOfTheirOwn) {
    // Each row has the button, the input it must hold, and a keyboard key it must leave alone.
    const std::tuple<Uint8, const char*, const char*> table[] = {
        {SDL_CONTROLLER_BUTTON_A, "pad a", "space"},
        {SDL_CONTROLLER_BUTTON_B, "pad b", "b"},
        {SDL_CONTROLLER_BUTTON_X, "pad x", "l"},
        {SDL_CONTROLLER_BUTTON_Y, "pad y", "r"},
        {SDL_CONTROLLER_BUTTON_BACK, "pad back", "backspace"},
        {SDL_CONTROLLER_BUTTON_START, "pad start", "escape"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "pad up", "up"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "pad left", "left"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "pad left shoulder", "left shift"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "pad right shoulder", "right shift"},
    };
    // Within the loop `key` is the third column and hides the helper function of that name, which
    // is in reach again after the loop.
    for (const auto& [button, name, key] : table) {
        sdl_.handle(padButton(button, true), window);
        frame();
        EXPECT_TRUE(input_.getKeyDown(name)) << name;
        EXPECT_FALSE(input_.getKey(key)) << name << " holds " << key;
        EXPECT_EQ(input_.lastDevice(), InputDevice::Pad) << name;
        sdl_.handle(padButton(button, false), window);
        frame();
        EXPECT_TRUE(input_.getKeyUp(name)) << name;
    }
    sdl_.handle(key(SDLK_w, true), window);
    // Read without a new frame: handling the event is enough to switch the device.
    EXPECT_EQ(input_.lastDevice(), InputDevice::Keyboard);
}

TEST_F(SdlInputTest, StickPushedPastHalfWayHoldsAMenuDirectionWithSomeSlack) {
    const struct {
        Uint8 axis;
        Sint16 value;
        const char* key;
        // Each step starts from the state the one before it left. At 0.37 of full travel the
        // direction is not yet held, and at 0.61 it is. Easing back to 0.40 keeps it and 0.24
        // drops it, so the point of release lies below the point of press. Without that gap a
        // stick resting near the limit would flicker between the two.
        bool held;
    } steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTY, -12000, "pad stick up", false},  // a third of the way
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, "pad stick up", true},  // SDL's up is negative
        {SDL_CONTROLLER_AXIS_LEFTY, -13000, "pad stick up", true},  // easing off a little keeps it
        {SDL_CONTROLLER_AXIS_LEFTY, -8000, "pad stick up", false},
        {SDL_CONTROLLER_AXIS_LEFTX, 30000, "pad stick right", true},
        {SDL_CONTROLLER_AXIS_LEFTX, -30000, "pad stick left", true},
        {SDL_CONTROLLER_AXIS_LEFTX, -30000, "pad stick right", false},
    };
    // The last row sends the same event as the row before it, to check that swinging from one side
    // to the other also released the old direction.
    for (const auto& s : steps) {
        sdl_.handle(padAxis(s.axis, s.value), window);
        frame();
        EXPECT_EQ(input_.getKey(s.key), s.held) << s.key << " at " << s.value;
    }
}

TEST_F(SdlInputTest, KeyHeldOnKeyboardAndPadStaysDownUntilBothLetGo) {
    sdl_.handle(key(SDLK_SPACE, true), window);
    // Button A holds "pad a" and not "space", so its release below cannot lift the key the
    // keyboard still holds.
    sdl_.handle(padButton(SDL_CONTROLLER_BUTTON_A, true), window);
    sdl_.handle(padButton(SDL_CONTROLLER_BUTTON_A, false), window);
    frame();
    EXPECT_TRUE(input_.getKey("space"));
    sdl_.handle(key(SDLK_SPACE, false), window);
    frame();
    EXPECT_FALSE(input_.getKey("space"));
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfEverything) {
    sdl_.handle(key(SDLK_d, true), window);
    sdl_.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768), window);
    // Neither the key nor the stick gets an event of its own that lets go; losing focus has to
    // clear both.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl_.handle(focus, window);
    frame();
    EXPECT_FALSE(input_.getKey("d"));
    EXPECT_EQ(input_.getAxis("Horizontal"), 0.0f);
}

TEST_F(SdlInputTest, VirtualControllerIsPickedUpWhenPluggedInAndDropsItsStickWhenPulled) {
    // Returns a device index, or a negative value where SDL has no virtual joystick support; the
    // test is then skipped.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    // Values set on a virtual joystick turn into events only when SDL updates its devices, so the
    // update has to come before the queue is drained.
    const auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl_.handle(e, window);
    };
    pump();
    ASSERT_EQ(sdl_.controllerCount(), 1);
    // Setting virtual values needs a joystick handle. The one SDL knows as player 0 is tried
    // first, then one is opened by device index.
    SDL_Joystick* joystick = SDL_JoystickFromPlayerIndex(0);
    if (!joystick) joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    frame();
    EXPECT_NEAR(input_.getAxis("Horizontal"), -1.0f, 1e-3f);
    EXPECT_NEAR(input_.analog("pad stick left").value_or(0.0f), 1.0f, 1e-3f);
    EXPECT_TRUE(input_.getKey("pad a"));
    EXPECT_EQ(input_.padsConnected(), 1);

    SDL_JoystickClose(joystick);
    // Pulled with the stick at full left and A still down, so the removal alone has to zero the
    // axis and release the button.
    SDL_JoystickDetachVirtual(index);
    pump();
    frame();
    EXPECT_EQ(sdl_.controllerCount(), 0);
    EXPECT_EQ(input_.getAxis("Horizontal"), 0.0f);
    // The fallback of 1 makes a missing input fail: the value must be present and 0.
    EXPECT_EQ(input_.analog("pad stick left").value_or(1.0f), 0.0f);
    EXPECT_FALSE(input_.getKey("pad a"));
    EXPECT_EQ(input_.padsConnected(), 0);
}

// Two players at two controllers: each controller's events reach its own slot, and one pulled out
// and plugged in again takes its slot back, so its player's seat goes on.
TEST_F(SdlInputTest, ControllersKeepTheirSlotsWhenOneIsPluggedInAgain) {
    const auto attach = [] {
        return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
    };
    const auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl_.handle(e, window);
    };
    pump();
    const int first = attach();
    if (first < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    // The first controller is handled before the second is attached, which settles that it gets
    // slot 1.
    pump();
    const int second = attach();
    ASSERT_GE(second, 0);
    pump();
    ASSERT_EQ(sdl_.controllerCount(), 2);
    SDL_Joystick* one = SDL_JoystickOpen(first);
    SDL_Joystick* two = SDL_JoystickOpen(second);
    ASSERT_TRUE(one && two);
    // Slots are looked up by instance id, which stays with a device while it is attached. Device
    // indexes shift when another one is removed.
    EXPECT_EQ(sdl_.slotOf(SDL_JoystickInstanceID(one)), 1);
    EXPECT_EQ(sdl_.slotOf(SDL_JoystickInstanceID(two)), 2);
    SDL_JoystickSetVirtualButton(two, SDL_CONTROLLER_BUTTON_Y, 1);
    pump();
    frame();
    EXPECT_TRUE(input_.getKey("pad2 y"));
    EXPECT_FALSE(input_.getKey("pad1 y"));

    SDL_JoystickClose(one);
    SDL_JoystickDetachVirtual(first);
    pump();
    frame();
    EXPECT_FALSE(input_.padConnected(1));
    EXPECT_TRUE(input_.padConnected(2));
    // No new event came for Y, so this shows that removing controller 1 left the held state of
    // controller 2 alone.
    EXPECT_TRUE(input_.getKey("pad2 y")) << "the other player's controller is untouched";
    // SDL gives the device a new instance id when it is attached again. It has to land in the free
    // slot 1 and not in a third one.
    const int again = attach();
    ASSERT_GE(again, 0);
    pump();
    EXPECT_TRUE(input_.padConnected(1));
    SDL_Joystick* back = SDL_JoystickOpen(again);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(sdl_.slotOf(SDL_JoystickInstanceID(back)), 1);
    SDL_JoystickClose(back);
    SDL_JoystickClose(two);
    // The higher index goes first: removing it leaves the remaining controller at index 0.
    SDL_JoystickDetachVirtual(again);
    SDL_JoystickDetachVirtual(0);  // the second, first in the list now
    pump();
    EXPECT_EQ(sdl_.controllerCount(), 0);
}

}  // namespace
}  // namespace revline
