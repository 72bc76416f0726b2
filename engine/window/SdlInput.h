#pragma once

// Feeds SDL's keyboard, mouse, wheel, touch and game-controller events into the engine's input
// state, under the engine's key names. Controllers go through Gamepad (its header has the
// mapping) and may come and go at any time.

#include <map>
#include <set>
#include <string>

#include <SDL2/SDL.h>

#include "engine/core/Input.h"
#include "engine/window/Gamepad.h"

namespace revline {

class SdlInput {
public:
    explicit SdlInput(Input& input);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // `windowSize` in window units turns positions into the engine's y-up window pixels.
    // True when the event was input.
    bool handle(const SDL_Event& event, glm::ivec2 windowSize);
    int controllerCount() const { return static_cast<int>(controllers_.size()); }

    // The engine's name for an SDL key, or "" for keys the game does not use.
    static std::string keyName(SDL_Keycode key);

private:
    void setHeld(std::set<std::string>& holders, const std::string& key, bool down);
    void releaseEverything();

    Input& input_;
    bool subsystem_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::set<std::string> keyboardKeys_;
    std::set<std::string> padKeys_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 0;
    Gamepad gamepad_;
};

}  // namespace revline
