/*
 * Seats one or two players at input devices named in the script. devicesNamed turns each word into
 * a device, and the players command gathers these into a list that it hands to the engine's shared
 * Seats in one call. An unknown device returns before that call, so the seating stays as it was.
 */
#include "app/SeatCommands.h"

#include <optional>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/ScriptArgs.h"
#include "engine/input/Seat.h"
#include "engine/window/Gamepad.h"

namespace revline {
namespace {

// "left" and "right" are the keyboard's halves, "padN" gamepad N.
std::optional<SeatDevices> devicesNamed(const std::string& name) {
    if (name == "left") return SeatDevices::keyboardHalf(KeyboardSide::Left);
    if (name == "right") return SeatDevices::keyboardHalf(KeyboardSide::Right);
    int slot = 0;
    // rfind with position 0 tests for the prefix alone; the rest must be a slot number, so pad3
    // gives slot 3.
    if (name.rfind("pad", 0) == 0 && parseInt(name.substr(3), slot) && slot >= 1 && slot <= Gamepads::kSlots)
        return SeatDevices::gamepad(slot);
    return std::nullopt;
}

}  // namespace

void installSeatCommands(Runner& runner) {
    runner.addCommand("players", 1, 3, [&runner](const std::vector<std::string>& a) {
        int n = 0;
        if (!parseInt(a[0], n) || n < 1 || n > static_cast<int>(Seats::kMaxPlayers))
            return CommandResult::error("players 1|2 [DEVICE...], a device left, right or pad1-pad4");
        // a[0] is the count itself, hence the minus one: "players 2 left pad1" has three arguments
        // and two devices.
        if (a.size() > 1 && static_cast<int>(a.size()) - 1 != n)
            return CommandResult::error("players " + a[0] + " takes " + a[0] + " devices or none");
        std::vector<SeatDevices> seats;
        for (std::size_t i = 1; i < a.size(); ++i) {
            const auto devices = devicesNamed(a[i]);
            if (!devices) return CommandResult::error("unknown device \"" + a[i] + "\" (left, right, pad1-pad4)");
            seats.push_back(*devices);
        }
        // Two players without devices named share the keyboard, W/A/S/D and the arrows.
        if (seats.empty() && n == 2)
            seats = {SeatDevices::keyboardHalf(KeyboardSide::Left), SeatDevices::keyboardHalf(KeyboardSide::Right)};
        // For one player with no device named the list is still empty here, and Seats receives it
        // that way.
        runner.engine().shared<Seats>().seat(seats);
        return CommandResult::ok();
    });
}

}  // namespace revline
