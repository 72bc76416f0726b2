#pragma once
// A race on the scene's circuit: the player's car (every car tagged "Player" or named
// "Player1Car" / "Player2Car") against the rivals of `rivals`, on a grid of `gridSize`. StartRace
// puts everyone on the grid (rivals in roster order from pole, players behind them); after
// `gridSeconds` the lights count down from `countdownFrom`, one a second, and at GO the race runs.
// A player who drives forward off the grid before GO has `jumpStartPenalty` seconds added to the
// finish (a car rolling back on a sloping grid has not jumped the start).
// Every car's lap counts when it has driven the whole circuit round from the line; the race is
// over once every car has finished (players still out `finishWait` seconds after the last rival
// finished do not finish). Times are game time counted in physics steps. Outside a race there are
// no rivals and the time trial runs as ever; during one the time trial waits.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/driving/RivalDriver.h"

namespace revline {

class Circuit;
class LapTimer;

enum class RaceState { Idle, Grid, Countdown, Running, Finished };
enum class RaceDifficulty { Easy, Normal, Hard };

class RaceDirector : public Component {
public:
    // One car in the race, and how its race goes.
    struct Entry {
        Ref<GameObject> car;
        Ref<RivalDriver> driver;  // empty for a player's car
        std::string driverName;
        std::string carName;
        int slot = 0;
        Vec3 gridPosition{0, 0, 0};
        CarOnCircuit state;
        int lap = 0;  // the lap it is on, 1 from the start; stays at the last one after the finish
        int lapsDone = 0;
        double lapStart = 0;  // race time the current lap began
        float lastLap = 0;
        float bestLap = 0;
        float penalty = 0;  // seconds added to its time
        bool throttled = false;  // a player's car had the throttle down before GO
        bool finished = false;
        bool out = false;  // did not finish (its car went, or it was still out at the end)
        double finishTime = 0;  // race time at the line plus penalty
        int position = 0;
        float backwardsFor = 0;
        bool wrongWay = false;  // driving against the lap for a second or more
        // Race time at which the car first got to each kMarkSpacing metres of progress from
        // kMarkFrom (behind the whole grid): what the gaps between cars are read from.
        std::vector<double> marks;

        bool human() const { return !driver; }
    };

    RaceState state = RaceState::Idle;
    int laps = 3;
    int position = 0;  // the player's, 1-based; 0 with no player in the race
    int finishedCars = 0;
    // Scene data.
    Ref<Circuit> circuit;
    std::vector<std::shared_ptr<Template>> rivals;
    Ref<LapTimer> timeTrial;
    int gridSize = 8;
    float gridSeconds = 1;
    int countdownFrom = 3;
    float jumpStartPenalty = 3;
    float finishWait = 30;
    // What the HUD reads: the difficulty of this race, the light showing (3, 2, 1; 0 from GO),
    // the race clock and the player's lap and penalty.
    RaceDifficulty difficulty = RaceDifficulty::Normal;
    int countdown = 0;
    float raceTime = 0;
    int lap = 0;
    float penalty = 0;
    bool wrongWay = false;  // the player has been driving against the lap for a second
    // Rivals ahead of the player ease off a little (at most `catchUpEase` of their pace, in full
    // once `catchUpReach` metres ahead). Off unless the player turns it on ("RaceCatchUp").
    bool catchUp = false;
    float catchUpEase = 0.08f;
    float catchUpReach = 150;

    static constexpr double kMarkSpacing = 5;
    static constexpr double kMarkFrom = -400;

    // At the stored difficulty and catch-up choice.
    void StartRace();
    void startAt(RaceDifficulty d, bool withCatchUp);
    // Ends the race at once: rivals gone, the time trial back.
    void StopRace();
    void FixedUpdate() override;
    void OnDestroy() override;

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* entryFor(const GameObject& car) const;
    // The first player's entry, none without a player in the race.
    const Entry* playerEntry() const;
    // The cars in race order: finished by time, then by how far round they are, then the rest.
    std::vector<const Entry*> standings() const;
    // Seconds `behind` is down on `ahead`: how long ago `ahead` was where `behind` is now (from GO).
    // Negative when not known (`ahead` has not been there).
    double gap(const Entry& behind, const Entry& ahead) const;
    // Counts every StartRace: a new number is a new race, even one started over a race under way.
    int starts() const { return starts_; }
    // The stored choice ("Easy", "Normal", "Hard"; Normal when unset or unknown).
    RaceDifficulty storedDifficulty() const;
    bool storedCatchUp() const;
    static bool difficultyNamed(const std::string& name, RaceDifficulty& out);
    static const char* difficultyName(RaceDifficulty d);
    static RivalDriver::Pace paceFor(RaceDifficulty d, float skill);

private:
    Circuit* findCircuit();
    std::vector<GameObject*> humanCars() const;
    Entry& enter(GameObject& car, int slot, const Vec3& gridPosition);
    void addHuman(GameObject& car, int slot);
    // A player's car that turned up after the start (spawned late) takes the next free slot.
    void joinLatePlayers();
    void addRival(const Template& roster, int index, int slot);
    void clear();
    void suspendTimeTrial(bool suspend);
    void track(float dt);
    void lapDone(Entry& e);
    void checkJumpStarts();
    void drive(RivalDriver::Phase running, float dt);
    void ease();
    static void mark(Entry& e, double before, double clockBefore, double clockNow);
    void rank();
    void checkEnd(float dt);

    std::vector<Entry> entries_;
    std::vector<CarOnCircuit> view_;
    double clock_ = 0;  // race time in double: thousands of steps add up without drift
    int steps_ = 0;  // physics steps in the current state
    float sinceRivalsDone_ = -1;
    bool suspended_ = false;
    int starts_ = 0;
};

}  // namespace revline
