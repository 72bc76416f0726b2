#include "engine/window/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace revline {
namespace {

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

SdlInput::SdlInput(Input& input)
    : input_(input), gamepad_(input, [this](const std::string& key, bool down) { setHeld(padKeys_, key, down); }) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystem_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i))
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
    }
    input_.setPadsConnected(controllerCount());
}

SdlInput::~SdlInput() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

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
    default: return "";
    }
}

void SdlInput::setHeld(std::set<std::string>& holders, const std::string& key, bool down) {
    if (down) holders.insert(key);
    else holders.erase(key);
    // A key is down while the keyboard or a controller holds it.
    input_.setKey(key, keyboardKeys_.count(key) > 0 || padKeys_.count(key) > 0);
}

void SdlInput::releaseEverything() {
    gamepad_.releaseAll();
    keyboardKeys_.clear();
    padKeys_.clear();
    input_.releaseAll();
}

bool SdlInput::handle(const SDL_Event& event, glm::ivec2 windowSize) {
    const auto h = static_cast<float>(windowSize.y);
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat) return true;
        const std::string name = keyName(event.key.keysym.sym);
        if (!name.empty()) setHeld(keyboardKeys_, name, event.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // touches arrive as fingers
        input_.setMousePosition({static_cast<float>(event.motion.x), h - static_cast<float>(event.motion.y)});
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) return true;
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
        const glm::vec2 p{event.tfinger.x * static_cast<float>(windowSize.x), (1.0f - event.tfinger.y) * h};
        if (event.type == SDL_FINGERDOWN) {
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
            input_.touchMove(it->second, p);
            input_.touchEnd(it->second);
            fingers_.erase(it);
            if (fingers_.empty()) nextFinger_ = 0;
        }
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (controllers_.count(id)) SDL_GameControllerClose(c);  // already open
            else controllers_[id] = c;
        }
        input_.setPadsConnected(controllerCount());
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (const auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
            // A controller pulled out mid-turn must not leave the car steering.
            if (controllers_.empty()) gamepad_.releaseAll();
        }
        input_.setPadsConnected(controllerCount());
        return true;
    case SDL_CONTROLLERAXISMOTION:
        switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: gamepad_.setAxis(PadAxis::LeftX, rawAxis(event.caxis.value)); break;
        case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downward
            gamepad_.setAxis(PadAxis::LeftY, -rawAxis(event.caxis.value));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            gamepad_.setAxis(PadAxis::RightTrigger, rawAxis(event.caxis.value));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: gamepad_.setAxis(PadAxis::LeftTrigger, rawAxis(event.caxis.value)); break;
        default: break;
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto button = padButton(event.cbutton.button))
            gamepad_.setButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseEverything();
        return false;
    default: return false;
    }
}

}  // namespace revline
