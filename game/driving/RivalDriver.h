#pragma once
// A rival car's driver. It drives its car through the car's own controller (input off, pedals and
// steering set each physics step), exactly as a player's input would: no extra grip or power and
// no moving the car by hand, except by the safety net. It follows the circuit's racing line at
// the line's speeds (scaled to its car's grip and its pace), brakes ahead of corners, moves off the
// line to pass or to keep clear of other cars and follows when there is no room. Stuck, it backs
// off and tries again; still stuck, off the circuit, upside down or out of the map, it is put back
// on the racing line, stopped.
// The race director calls drive() at every physics step of a race; without a race it does nothing.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/driving/CircuitPath.h"

namespace revline {

class VehicleController;
class WorldBounds;

// What a driver knows of one car on the circuit this step.
struct CarOnCircuit {
    const GameObject* car = nullptr;
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    CircuitPath::Place place;
    double progress = 0;  // metres from the start line over the whole race, negative on the grid
};

class RivalDriver : public Component {
public:
    enum class Phase { Hold, Race, CoolDown };
    // How hard it drives: a share of the line's speeds, and seconds to react (to the start, to
    // traffic, ahead of a corner's braking).
    struct Pace {
        float speed = 0.92f;
        float reaction = 0.3f;
    };

    float skill = 0.5f;  // 0..1
    std::string driverName;
    std::string carName;  // the garage's name of the car it drives
    // Race state, kept by the race director.
    int lap = 0;
    int position = 0;  // in the race, 1-based
    bool finished = false;
    // The safety net's count this race, and the longest the car went without getting on.
    int respawns = 0;
    float longestStuck = 0;

    // Ready for a new race at this pace on this circuit.
    void prepare(const Pace& pace, float circuitGrip);
    // One physics step: `self` is this car among `cars` (every car in the race).
    void drive(const CircuitPath& path, std::span<const CarOnCircuit> cars, const CarOnCircuit& self, Phase phase,
               float dt);

    // Whether `part` belongs to a rival's car: what pick-ups meant for the player leave alone.
    static bool drives(const GameObject& part);

    // A share of its pace given up (catch-up help for a player behind), 0 for none.
    void setEase(float share) { ease_ = share; }

    // The pedals and steering chosen at the last step.
    float steer() const { return steer_; }
    float targetSpeed() const { return targetSpeed_; }

private:
    enum class Mode { Drive, Reverse };

    VehicleController* controller() const;
    // Where to be across the track (metres right of the centre) and how fast at most, for the
    // cars round this one; `racing` is the racing line's place at the aim point.
    struct Traffic {
        float lane = 0;
        float speedCap = 0;
    };
    Traffic traffic(const CircuitPath& path, std::span<const CarOnCircuit> cars, const CarOnCircuit& self,
                    const CircuitPath::Sample& here, float racing) const;
    float speedAhead(const CircuitPath& path, float distance, float speed) const;
    bool needsSafetyNet(float width, const CarOnCircuit& self, float dt);
    void putBack(const CircuitPath& path, std::span<const CarOnCircuit> cars, const CarOnCircuit& self);
    void watchProgress(const CarOnCircuit& self, float dt);

    // A car near this one: how far ahead along the track, where across it, how fast along it.
    struct Near {
        float ahead = 0;
        float lateral = 0;
        float speed = 0;
    };
    mutable std::vector<Near> near_;  // kept between steps for its storage
    Pace pace_;
    float ease_ = 0;
    float circuitGrip_ = 1;
    float gripScale_ = 0;  // the car's speeds over the line's: 0 until the car is built
    Mode mode_ = Mode::Drive;
    float modeLeft_ = 0;
    float shift_ = 0;  // off the racing line, metres to the right
    float launchWait_ = 0;  // seconds before moving off at the start
    double progressMark_ = 0;
    bool markPending_ = true;  // the next step sets the mark (after a start or a put-back)
    float sinceProgress_ = 0;  // seconds since the car last got a few metres on
    float nextBackOff_ = 0;  // seconds without progress at which it next reverses out
    float upsideDown_ = 0;
    float offCircuit_ = 0;
    float steer_ = 0;
    float targetSpeed_ = 0;
    WorldBounds* bounds_ = nullptr;
    bool boundsLooked_ = false;
};

}  // namespace revline
