/*
 * Translates SDL events into calls on Input: keys by name, mouse and touches as positions with y
 * up, controllers through Gamepads. handle() is the entry point and takes one event at a time.
 * Controllers are tracked by SDL instance id, each tied to a slot, while a separate record of
 * GUIDs per slot outlives unplugging so that a returning controller can get its old slot back.
 * Controllers present at construction and those added later both go through open().
 */
#include "engine/window/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace revline {
namespace {

// Sint16 reaches -32768, which would give slightly less than -1; the clamp evens out the two ends.
float rawAxis(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

std::optional<PadButton> padButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    default: return std::nullopt;
    }
}

}  // namespace

SdlInput::SdlInput(Input& input) : input_(input), gamepads_(input) {
    // Set before the subsystem starts. It lets controller events arrive while the window is in the
    // background.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Without controller support the object still works for keyboard, mouse and touch.
    if (!subsystem_) return;
    // SDL also queues an added event for controllers that are already connected; open() detects
    // the second attempt by instance id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) open(i);
}

SdlInput::~SdlInput() {
    // The handles have to be closed before their subsystem shuts down, and the subsystem is left
    // only if this object entered it.
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c.handle);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Tries three choices in turn: a free slot that last held this GUID, a free slot that has held
// none, then the lowest free slot. If A had slot 1 and B slot 2 and both are unplugged, B returns
// to 2 even when plugged in first, while a new C gets 3. Controllers of the same model can share a
// GUID, in which case the lowest match wins. 0 means every slot is taken.
int SdlInput::freeSlot(const std::string& guid) const {
    const auto taken = [&](int slot) {
        return std::any_of(controllers_.begin(), controllers_.end(),
                           [&](const auto& c) { return c.second.slot == slot; });
    };
    for (int slot = 1; slot <= Gamepads::kSlots; ++slot) {
        const auto had = slotGuids_.find(slot);
        if (!taken(slot) && had != slotGuids_.end() && had->second == guid) return slot;
    }
    for (int slot = 1; slot <= Gamepads::kSlots; ++slot)
        if (!taken(slot) && !slotGuids_.count(slot)) return slot;
    for (int slot = 1; slot <= Gamepads::kSlots; ++slot)
        if (!taken(slot)) return slot;
    return 0;
}

void SdlInput::open(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(c);
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    // 32 hex digits and the terminator.
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), guid, sizeof guid);
    const int slot = controllers_.count(id) ? 0 : freeSlot(guid);
    if (slot == 0) {  // already open, or every slot taken
        // SDL counts opens per controller, so for one already open this drops the extra reference
        // and leaves the stored handle valid.
        SDL_GameControllerClose(c);
        return;
    }
    controllers_[id] = Controller{c, slot};
    slotGuids_[slot] = guid;
    gamepads_.setConnected(slot, true);
}

int SdlInput::slotOf(SDL_JoystickID id) const {
    const auto it = controllers_.find(id);
    // An id with no entry falls back to slot 1.
    return it == controllers_.end() ? 1 : it->second.slot;
}

// Returns the name Input knows the key by, or an empty string for keys without one, which handle()
// then skips. Both Enter keys share "return".
std::string SdlInput::keyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        std::string name = std::to_string(1 + (key - SDLK_F1));
        name.insert(name.begin(), 'f');
        return name;
    }
    switch (key) {
    case SDLK_ESCAPE: return "escape";
    case SDLK_SPACE: return "space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "return";
    case SDLK_TAB: return "tab";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_DELETE: return "delete";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_LSHIFT: return "left shift";
    case SDLK_RSHIFT: return "right shift";
    case SDLK_LCTRL: return "left ctrl";
    case SDLK_RCTRL: return "right ctrl";
    default: return "";
    }
}

// Pads keep their own held state, so clearing Input alone would leave them believing their buttons
// are still down.
void SdlInput::releaseEverything() {
    gamepads_.releaseAll();
    input_.releaseAll();
}

// Returns true for the input events it deals with, even when it ignores their content, and false
// for the rest. windowSize must be in the units of SDL's mouse coordinates, because y is flipped
// against its height.
bool SdlInput::handle(const SDL_Event& event, glm::ivec2 windowSize) {
    const auto h = static_cast<float>(windowSize.y);
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat would otherwise count as fresh presses.
        if (event.key.repeat) return true;
        const std::string name = keyName(event.key.keysym.sym);
        if (name.empty()) return true;
        input_.setKey(name, event.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // touches arrive as fingers
        input_.setMousePosition({static_cast<float>(event.motion.x), h - static_cast<float>(event.motion.y)});
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) return true;
        // Updated before the button, so that the click lands where it happened even without a
        // preceding motion event.
        input_.setMousePosition({static_cast<float>(event.button.x), h - static_cast<float>(event.button.y)});
        const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                           : event.button.button == SDL_BUTTON_RIGHT  ? 1
                           : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
        if (button >= 0) input_.setMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        return true;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
        input_.addScroll(event.wheel.preciseY);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions come as fractions of the window: y = 0.25 from the top of a 1080-high
        // window becomes 810 from the bottom.
        const glm::vec2 p{event.tfinger.x * static_cast<float>(windowSize.x), (1.0f - event.tfinger.y) * h};
        if (event.type == SDL_FINGERDOWN) {
            // SDL's finger ids can be arbitrary, so touches get small numbers counted from 0. The
            // count restarts only when the last finger lifts, which keeps a new touch from sharing
            // a number with one still down.
            const int id = nextFinger_++;
            fingers_[event.tfinger.fingerId] = id;
            input_.touchBegin(id, p);
            return true;
        }
        const auto it = fingers_.find(event.tfinger.fingerId);
        if (it == fingers_.end()) return true;
        if (event.type == SDL_FINGERMOTION) {
            input_.touchMove(it->second, p);
        } else {
            // The lift may carry a new position, so it is applied before the touch ends.
            input_.touchMove(it->second, p);
            input_.touchEnd(it->second);
            fingers_.erase(it);
            if (fingers_.empty()) nextFinger_ = 0;
        }
        return true;
    }
    // For this event which is a device index, as open() expects; in the other controller events it
    // is the instance id.
    case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (const auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
            SDL_GameControllerClose(it->second.handle);
            // Copied out because erasing invalidates the iterator. slotGuids_ keeps its entry, so
            // the slot stays associated with this controller.
            const int slot = it->second.slot;
            controllers_.erase(it);
            gamepads_.setConnected(slot, false);
        }
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        Gamepad& pad = gamepads_.pad(slotOf(event.caxis.which));
        switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: pad.setAxis(PadAxis::LeftX, rawAxis(event.caxis.value)); break;
        case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downward
            pad.setAxis(PadAxis::LeftY, -rawAxis(event.caxis.value));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: pad.setAxis(PadAxis::RightTrigger, rawAxis(event.caxis.value)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: pad.setAxis(PadAxis::LeftTrigger, rawAxis(event.caxis.value)); break;
        default: break;
        }
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Buttons without a PadButton are dropped here.
        if (const auto button = padButton(event.cbutton.button))
            gamepads_.pad(slotOf(event.cbutton.which)).setButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseEverything();
        // Stays false even after a focus loss, so the caller can still act on window events.
        return false;
    default: return false;
    }
}

}  // namespace revline
