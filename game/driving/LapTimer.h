#pragma once
// The time trial of a driving map. The object holding the LapTimer has the course's gates as
// children (Checkpoint, order 0 for the start and finish). Driving through gate 0 starts the
// clock; a lap counts when the player's car has passed every gate in order and drives through
// gate 0 again, which starts the next lap at once. Gates passed out of order are ignored. Times
// are game time counted in physics steps. The best lap and the medal of each map are kept in the
// store; the best lap's recording is the ghost.
//
// With two players each has a timer of their own and times only their own car: player 1's holds
// the gates; player 2's (under their PlayerSeat) names it as its `course` and hears the gates
// through it. Each races the session's ghost: the best lap either has driven since the map was
// loaded, kept by player 1's timer in memory only (each timer shows it on a ghost of its own).
// A gate is lit while it is either player's next one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Signal.h"
#include "game/driving/GhostRecording.h"
#include "game/driving/Medal.h"

namespace revline {

class Checkpoint;
class Ghost;
class Transform;

class LapTimer : public Component {
public:
    // What happened on the lap just finished.
    struct LapResult {
        float time = 0;
        float previousBest = 0;  // 0: there was none
        bool best = false;
        Medal medal = Medal::None;  // the medal this lap's time earns
        int reward = 0;  // coins paid for it now (medals already held pay nothing)
    };
    // The last gate passed on the current lap and how it compares with the best lap there.
    struct Split {
        int gate = 0;
        float time = 0;
        bool compared = false;  // there is a best lap with a time at this gate
        float difference = 0;  // negative: ahead of the best
    };

    // State, readable from scenarios.
    float lapTime = 0;
    int laps = 0;
    int nextGate = 0;
    float lastLap = 0;
    float bestLap = 0;
    // Told as it happens: a lap finished (after `laps` and `bestLap` count it), a gate passed in
    // order on the way.
    Signal<const LapResult&> lapFinished;
    Signal<const Split&> gateReached;
    // Scene data.
    float goldTime = 0;
    float silverTime = 0;
    float bronzeTime = 0;
    int goldReward = 0;
    int silverReward = 0;
    int bronzeReward = 0;
    Ref<Ghost> ghost;
    Ref<Transform> restartPoint;  // where the restart key puts the car; gate 0 itself without one
    KeyCode restartKey{"backspace"};
    Ref<LapTimer> course;  // the timer whose gates this one counts (a second player's); none: its own

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // Told by a gate when the player's car drives into it.
    void gatePassed(int order, GameObject& car);
    // Puts the car at the start, facing the course, and waits for it to cross gate 0.
    void RestartLap();
    // Drops the lap under way (a race is starting): the timer waits for gate 0 again.
    void cancelLap() { stopLap(); }

    bool running() const { return running_; }
    // Switched on, and so is the timer of its course (a race switches that one off).
    bool counting() const;
    int gateCount() const { return static_cast<int>(gates_.size()); }
    Checkpoint* gate(int order) const;
    Medal medalFor(float time) const;
    Medal medalHeld() const;
    const GhostRecording* bestRecording() const { return best_ ? &*best_ : nullptr; }
    // The lap the ghost replays and the splits compare with: the stored best alone, the session's
    // best of both with two players.
    const GhostRecording* racedRecording() const;

private:
    void startLap(GameObject& car);
    void finishLap(GameObject& car);
    void stopLap();
    void record(const GameObject& car);
    void showNextGate();
    // The timer holding the gates and the session's best: player 1's.
    LapTimer& host() { return course ? *course : *this; }
    const LapTimer& host() const { return course ? *course : *this; }
    bool twoPlayers() const;
    float storedBestLap() const;
    // The map's own medal times and coins, when the catalogue has them.
    void takeMedals();
    void loadGhost();
    void saveGhost(const GhostRecording& lap);
    int rewardAbove(Medal held, Medal medal) const;

    // Whether `car` is this timer's to time: with two players, its own player's.
    bool times(const GameObject& car) const;

    std::vector<Ref<Checkpoint>> gates_;
    std::vector<Ref<LapTimer>> players_;  // the other players' timers on this course
    bool running_ = false;
    double clock_ = 0;  // the lap's time in double: thousands of steps add up without drift
    Ref<GameObject> car_;
    GhostRecording current_;
    std::optional<GhostRecording> best_;
    std::optional<GhostRecording> sessionBest_;  // host only, two players only
    std::vector<float> splits_;
};

}  // namespace revline
