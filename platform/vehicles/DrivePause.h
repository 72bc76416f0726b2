#pragma once
// The drive's pause (the pause menu, a controller pulled out). The world goes on at the pause's
// slowed time behind the menu, but every car with a vehicle controller stands still where it is,
// every lap or race clock that asks stops, and the players' actions but Pause go unheard
// (Seats::holdBack). Each holder keeps a hold of its own; the pause lasts while any does.
#include <set>

namespace revline {

class Engine;

class DrivePause {
public:
    static DrivePause& of(Engine& engine);
    static bool on(Engine& engine) { return of(engine).on(); }

    static void hold(Engine& engine, const void* holder, bool on);
    bool on() const { return !holders_.empty(); }

private:
    std::set<const void*> holders_;
};

}  // namespace revline
