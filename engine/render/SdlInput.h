#pragma once

// Feeds SDL's keyboard, mouse, wheel, touch and game-controller events into the engine's input
// state, under the engine's key names. Controllers: left stick steers (axis Horizontal), right
// trigger is throttle and left trigger brake (axis Vertical), A handbrake ("space"), Start
// "escape", Y "r", X "l", B "b", d-pad the arrow keys. Controllers may come and go at any time.

#include <map>
#include <set>
#include <string>

#include <SDL2/SDL.h>

#include "engine/core/Input.h"

namespace revline::render {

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

    static constexpr float stickDeadZone = 0.15f;

private:
    void setHeld(std::set<std::string>& holders, const std::string& key, bool down);
    void updateTriggers();
    void releaseEverything();

    Input& input_;
    bool subsystem_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::set<std::string> keyboardKeys_;
    std::set<std::string> padKeys_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 0;
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
};

} // namespace revline::render
