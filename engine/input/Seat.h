#pragma once

// A player's place at the machine: the bindings they play with and the devices they use. One
// player has every device; two players share the machine, each at half the keyboard or at a
// gamepad of their own (a device set names which).

#include <set>
#include <string>
#include <vector>

#include "engine/input/Bindings.h"

namespace revline {

class Input;
struct KeyCode;

// Two players at one keyboard: the left half plays with W/A/S/D and the keys round them, the
// right half with the arrows and theirs.
enum class KeyboardSide { Whole, Left, Right };

struct SeatDevices {
    bool keyboard = true;
    bool pads = true;
    int pad = 0;  // with pads: 0 every gamepad, N gamepad N alone
    KeyboardSide side = KeyboardSide::Whole;

    static SeatDevices keyboardHalf(KeyboardSide side) { return {true, false, 0, side}; }
    static SeatDevices gamepad(int slot) { return {false, true, slot, KeyboardSide::Whole}; }
    bool operator==(const SeatDevices&) const = default;
};

// As the players read it: "Keyboard (W/A/S/D)", "Keyboard (arrows)", "Gamepad 2".
std::string deviceName(const SeatDevices& devices);
// The keys a keyboard half drives with (its actions' keys; no gamepad inputs).
Bindings keyboardHalfBindings(KeyboardSide side);
// Every key of a keyboard half, the ones its player joins and steers menus with included.
const std::vector<std::string>& keyboardHalfKeys(KeyboardSide side);

struct Seat {
    Bindings bindings = Bindings::defaults();
    SeatDevices devices;
};

// The seats of one engine: engine.shared<Seats>(). Seat 0 is the first player.
class Seats {
public:
    static constexpr std::size_t kMaxPlayers = 2;

    // The player's own bindings (settings.json): the one player's, and a gamepad seat's.
    void setBindings(const Bindings& bindings);
    const Bindings& bindings() const { return bindings_; }

    // Players at these devices, in order; none or one set of all devices is one player at all of them.
    void seat(const std::vector<SeatDevices>& players);
    void seatOne() { seat({}); }

    // Past the last seat, a seat with no devices: it does nothing.
    const Seat& player(std::size_t index = 0) const;
    std::size_t count() const { return seats_.size(); }

    // While any holder holds the players back (the drive's pause), every action but Pause reads
    // as untouched: only the pause menu's own controls act.
    void holdBack(const void* holder, bool on);
    bool heldBack() const { return !holders_.empty(); }

private:
    Seat seatAt(const SeatDevices& devices) const;

    Bindings bindings_ = Bindings::defaults();
    std::vector<Seat> seats_{Seat{}};
    std::set<const void*> holders_;
};

// One seat's actions as this frame's input shows them.
class Controls {
public:
    // heldBack: the players are held back (Seats::heldBack), so only Pause reads.
    Controls(const Input& input, const Seat& seat, bool heldBack = false)
        : input_(input), seat_(seat), heldBack_(heldBack) {}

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
    // A bound gamepad input as this seat's controller holds it.
    std::string padInput(const std::string& input) const;

    bool blocked(Action action) const { return heldBack_ && action != Action::Pause; }

    const Input& input_;
    const Seat& seat_;
    bool heldBack_;
};

// Whether any player did `action` this frame (the one pause of every player).
bool anyPlayerPressed(const Input& input, const Seats& seats, Action action);

}  // namespace revline
