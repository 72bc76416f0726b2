#pragma once

// Feeds SDL's keyboard, mouse, wheel, touch and game-controller events into the engine's input
// state, under the engine's key names. Controllers go through Gamepads (its header has the
// mapping) and may come and go at any time: each takes the first free slot, and one plugged in
// again takes back the slot it had, so its player finds their seat as they left it.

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
    // The slot of a controller's events; 1 for one not (or no longer) open.
    int slotOf(SDL_JoystickID id) const;

    // The engine's name for an SDL key, or "" for keys the game does not use.
    static std::string keyName(SDL_Keycode key);

private:
    void releaseEverything();

    Input& input_;
    bool subsystem_ = false;
    struct Controller {
        SDL_GameController* handle = nullptr;
        int slot = 1;
    };
    void open(int deviceIndex);
    int freeSlot(const std::string& guid) const;

    std::map<SDL_JoystickID, Controller> controllers_;
    std::map<int, std::string> slotGuids_;  // the kind of controller each slot had last
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 0;
    Gamepads gamepads_;
};

}  // namespace revline
