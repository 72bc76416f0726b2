#pragma once

// A player's place at the machine: the bindings they play with and the devices they use. There is
// one seat today (the keyboard and every gamepad); a second player would get a seat of their own,
// with a device set that names their keyboard half or their gamepad.

#include <vector>

#include "engine/input/Bindings.h"

namespace revline {

class Input;
struct KeyCode;

struct SeatDevices {
    bool keyboard = true;
    bool pads = true;
    bool operator==(const SeatDevices&) const = default;
};

struct Seat {
    Bindings bindings = Bindings::defaults();
    SeatDevices devices;
};

// The seats of one engine: engine.shared<Seats>(). Seat 0 is the first player.
class Seats {
public:
    Seat& player(std::size_t index = 0);
    std::size_t count() const { return seats_.size(); }

private:
    std::vector<Seat> seats_{Seat{}};
};

// One seat's actions as this frame's input shows them.
class Controls {
public:
    Controls(const Input& input, const Seat& seat) : input_(input), seat_(seat) {}

    bool held(Action action) const;
    bool pressed(Action action) const;  // went down this frame
    // 0..1: a trigger or stick as far as it is pushed, a key or button all or nothing.
    float value(Action action) const;
    // -1 (left) .. 1 (right) and -1 (brake) .. 1 (throttle); the runner's `axis Horizontal` /
    // `axis Vertical` stand in for them while set.
    float steering() const;
    float drive() const;

    // A key field set in scene data: left at its default (`defaultKey`) it stands for the action,
    // as the player bound it; any other key is that key, with the action's gamepad inputs.
    bool held(Action action, const KeyCode& sceneKey, const char* defaultKey) const;
    bool pressed(Action action, const KeyCode& sceneKey, const char* defaultKey) const;

    const Seat& seat() const { return seat_; }

private:
    template <class Test>
    bool any(Action action, Test test) const;
    template <class Test>
    bool sceneKeyed(Action action, const KeyCode& sceneKey, const char* defaultKey, Test test) const;
    float analogOf(const std::string& input) const;

    const Input& input_;
    const Seat& seat_;
};

}  // namespace revline
