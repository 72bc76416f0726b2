/*
 * Runs a race as a state machine advanced by physics steps, with Idle meaning no race. startAt
 * clears the previous race and fills entries_ with rivals, then players; FixedUpdate then does the
 * work of the current state. While the race runs, track must go first, because ease, drive, rank
 * and checkEnd all read the progress and finishes it writes. The public position, lap, penalty and
 * wrongWay are copies that rank takes from the first player's entry.
 */
#include "game/driving/RaceDirector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/PlayerSeat.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"
#include "game/driving/CarModel.h"
#include "game/driving/Circuit.h"
#include "game/driving/LapTimer.h"
#include "game/driving/PlayerCar.h"
#include "platform/vehicles/DrivePause.h"
#include "platform/vehicles/VehicleController.h"

namespace revline {

namespace {

constexpr float kJumpStart = 1.0f;  // metres off the grid slot before GO
constexpr float kTeleported = 15.0f;  // metres in one step: placed, not driven
constexpr float kTrackReach = 10.0f;  // metres either way a car is looked for along the circuit
constexpr float kWrongWaySpeed = 2.0f;  // m/s against the lap
constexpr float kWrongWayFor = 1.0f;

std::string seconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", t);
    return buf;
}

// Rounds to the nearest step: 1 s at 0.02 s a step is 50. A dt of zero or less gives 0, so a
// caller that divides by the result has to guard against it.
int stepsFor(float seconds, float dt) { return dt > 0 ? static_cast<int>(std::lround(seconds / dt)) : 0; }

}  // namespace

const char* RaceDirector::difficultyName(RaceDifficulty d) {
    switch (d) {
    case RaceDifficulty::Easy: return "Easy";
    case RaceDifficulty::Hard: return "Hard";
    case RaceDifficulty::Normal: break;
    }
    return "Normal";
}

// Leaves `out` untouched when no name matches; storedDifficulty relies on that to keep Normal for
// an unknown stored value.
bool RaceDirector::difficultyNamed(const std::string& name, RaceDifficulty& out) {
    for (RaceDifficulty d : {RaceDifficulty::Easy, RaceDifficulty::Normal, RaceDifficulty::Hard}) {
        if (name != difficultyName(d)) continue;
        out = d;
        return true;
    }
    return false;
}

RaceDifficulty RaceDirector::storedDifficulty() const {
    RaceDifficulty d = RaceDifficulty::Normal;
    difficultyNamed(prefs().getString(keys::str(keys::RaceDifficulty), "Normal"), d);
    return d;
}

bool RaceDirector::storedCatchUp() const { return prefs().getInt(keys::str(keys::RaceCatchUp), 0) == 1; }

RivalDriver::Pace RaceDirector::paceFor(RaceDifficulty d, float skill) {
    RivalDriver::Pace pace;
    switch (d) {
    case RaceDifficulty::Easy: pace = {0.84f, 0.45f}; break;
    case RaceDifficulty::Normal: pace = {0.92f, 0.3f}; break;
    case RaceDifficulty::Hard: pace = {1.0f, 0.18f}; break;
    }
    // The best of a field is a tenth quicker than the least skilled and reacts in under half the time.
    const float s = std::clamp(skill, 0.0f, 1.0f);
    // On Normal, skill 1 gives speed 0.92 and reaction 0.3 * 0.75 = 0.225, while skill 0 gives
    // 0.828 and 0.375.
    pace.speed *= 0.9f + 0.1f * s;
    pace.reaction *= 1.25f - 0.5f * s;
    return pace;
}

// Looks the circuit up once and keeps it. Null also covers a circuit with an empty path, so after
// this check startAt and its helpers use circuit->path() directly.
Circuit* RaceDirector::findCircuit() {
    if (!circuit) circuit.reset(Circuit::find(engine()));
    Circuit* c = circuit.get();
    return c && !c->path().empty() ? c : nullptr;
}

// Cars with a seat come first in player order, then other cars tagged "Player". The order matters:
// startAt enters them in it, and rank and playerEntry take the first human entry. A car with a
// RivalDriver is left out whatever its tag.
std::vector<GameObject*> RaceDirector::humanCars() const {
    std::vector<GameObject*> named, tagged;
    engine().registry().each<VehicleController>([&](VehicleController& c) {
        GameObject& o = c.gameObject();
        if (o.getComponent<RivalDriver>()) return;
        if (o.getComponent<PlayerSeat>()) named.push_back(&o);
        else if (o.tag() == "Player") tagged.push_back(&o);
    });
    std::sort(named.begin(), named.end(), [](const GameObject* a, const GameObject* b) {
        return a->getComponent<PlayerSeat>()->player < b->getComponent<PlayerSeat>()->player;
    });
    for (GameObject* o : tagged)
        if (std::find(named.begin(), named.end(), o) == named.end()) named.push_back(o);
    return named;
}

// The returned reference points into entries_, so use it before the next enter: adding an entry
// can move the whole vector.
RaceDirector::Entry& RaceDirector::enter(GameObject& car, int slot, const Vec3& gridPosition) {
    const CircuitPath& path = circuit->path();
    Entry e;
    e.car.reset(&car);
    e.slot = slot;
    e.gridPosition = gridPosition;
    e.state.car = &car;
    e.state.position = gridPosition;
    e.state.place = path.locate(gridPosition);
    // Progress starts from the slot's place relative to path distance 0. From here on track only
    // adds each step's change, and laps are counted against the sum.
    e.state.progress = path.ahead(0, e.state.place.distance);
    entries_.push_back(e);
    return entries_.back();
}

void RaceDirector::addHuman(GameObject& car, int slot) {
    const Circuit::Slot at = circuit->gridSlot(slot);
    placeCar(engine(), car, at.position, at.rotation);
    Entry& e = enter(car, slot, at.position);
    const PlayerSeat* seat = car.getComponent<PlayerSeat>();
    e.driverName = seat ? "Player " + std::to_string(seat->player) : std::string("Player");
    e.carName = CarModel::of(car);
}

// Runs only in the Grid state, so a car that appears once the countdown has begun is not in this
// race. Neither is one that finds gridSize entries already there.
void RaceDirector::joinLatePlayers() {
    for (GameObject* car : humanCars()) {
        if (!entryFor(*car) && static_cast<int>(entries_.size()) < gridSize)
            addHuman(*car, static_cast<int>(entries_.size()));
    }
}

void RaceDirector::addRival(const Template& roster, int index, int slot) {
    const Circuit::Slot at = circuit->gridSlot(slot);
    GameObject* car = engine().instantiate(roster, at.position, at.rotation);
    if (!car) return;
    car->name = "Rival" + std::to_string(index + 1);
    car->setTag("Rival");
    car->setActive(true);
    auto* driver = car->getComponent<RivalDriver>();
    // The driver is what makes this car a rival: humanCars skips cars that have one, and an entry
    // without one counts as human.
    if (!driver) driver = car->addComponent<RivalDriver>();
    // The pace depends on `difficulty`, so startAt has to set that before it adds rivals.
    driver->prepare(paceFor(difficulty, driver->skill), circuit->grip);
    Entry& e = enter(*car, slot, at.position);
    e.driver.reset(driver);
    e.driverName = driver->driverName.empty() ? car->name : driver->driverName;
    e.carName = driver->carName;
}

void RaceDirector::StartRace() { startAt(storedDifficulty(), storedCatchUp()); }

void RaceDirector::startAt(RaceDifficulty d, bool withCatchUp) {
    // Checked before anything is cleared, so a start that fails here leaves the current race as it
    // was.
    Circuit* c = findCircuit();
    if (!c) {
        log().warning("RaceDirector on " + gameObject().name + ": no circuit to race on");
        return;
    }
    clear();
    laps = std::max(laps, 1);
    difficulty = d;
    catchUp = withCatchUp;
    ++starts_;
    const std::vector<GameObject*> humans = humanCars();
    // Players have first claim on the places, though rivals stand in front: with gridSize 8 and 2
    // players, at most 6 rivals are used. With more players than gridSize the room is 0 and every
    // player is still entered.
    const int room = std::max(gridSize - static_cast<int>(humans.size()), 0);
    const int rivalCount = std::min(static_cast<int>(rivals.size()), room);
    int slot = 0;
    // An empty roster item uses up an index but no slot: with the second of three empty, Rival1
    // and Rival3 stand in slots 0 and 1.
    for (int i = 0; i < rivalCount; ++i)
        if (rivals[static_cast<std::size_t>(i)]) addRival(*rivals[static_cast<std::size_t>(i)], i, slot++);
    for (GameObject* h : humans) addHuman(*h, slot++);
    suspendTimeTrial(true);
    state = RaceState::Grid;
    // Gives the entries their positions now, before the first physics step of the race.
    rank();
    log().info("Race: " + std::to_string(laps) + (laps == 1 ? " lap, " : " laps, ") + difficultyName(difficulty) +
               ", " + std::to_string(entries_.size()) + " cars");
}

void RaceDirector::StopRace() {
    if (state == RaceState::Idle) return;
    clear();
    log().info("Race stopped");
}

// Removes the rivals, leaves the players' cars where they are and resets what a race writes.
// starts_ is kept, so each start has a new number and a HUD can tell one race from the next.
void RaceDirector::clear() {
    for (Entry& e : entries_)
        if (!e.human()) engine().destroy(e.car.get());
    entries_.clear();
    view_.clear();
    suspendTimeTrial(false);
    state = RaceState::Idle;
    clock_ = 0;
    steps_ = 0;
    // Below zero means the wait for the last players has not begun.
    sinceRivalsDone_ = -1;
    raceTime = 0;
    countdown = 0;
    position = 0;
    finishedCars = 0;
    lap = 0;
    penalty = 0;
    wrongWay = false;
}

// Only drops the list; unlike clear, it makes no call on the rivals' cars or the lap timer.
void RaceDirector::OnDestroy() { entries_.clear(); }

void RaceDirector::suspendTimeTrial(bool suspend) {
    if (suspend) {
        if (!timeTrial) timeTrial.reset(engine().findObjectOfType<LapTimer>());
        LapTimer* t = timeTrial.get();
        // A timer that was already off is not recorded in suspended_, so the end of the race does
        // not switch it on.
        if (!t || !t->enabled()) return;
        t->cancelLap();
        t->setEnabled(false);
        suspended_ = true;
    } else if (suspended_) {
        suspended_ = false;
        if (LapTimer* t = timeTrial.get()) t->setEnabled(true);
    }
}

const RaceDirector::Entry* RaceDirector::entryFor(const GameObject& car) const {
    for (const Entry& e : entries_)
        if (e.car.get() == &car) return &e;
    return nullptr;
}

const RaceDirector::Entry* RaceDirector::playerEntry() const {
    for (const Entry& e : entries_)
        if (e.human()) return &e;
    return nullptr;
}

// The pointers lead into entries_ and go stale when entries are added or cleared. Finish times
// include penalties: a car over the line at 100.0 s with 3 s added ranks behind one that finished
// at 102.5 s. Cars that are out are ordered among themselves by progress, and equal cars keep
// their entry order.
std::vector<const RaceDirector::Entry*> RaceDirector::standings() const {
    std::vector<const Entry*> order;
    for (const Entry& e : entries_) order.push_back(&e);
    const auto rankOf = [](const Entry* e) { return e->finished ? 0 : e->out ? 2 : 1; };
    std::stable_sort(order.begin(), order.end(), [&](const Entry* a, const Entry* b) {
        if (rankOf(a) != rankOf(b)) return rankOf(a) < rankOf(b);
        if (a->finished) return a->finishTime < b->finishTime;
        return a->state.progress > b->state.progress;
    });
    return order;
}

void RaceDirector::rank() {
    int p = 0;
    // The entries belong to this non-const object, so the const that standings puts on them may be
    // cast away.
    for (const Entry* e : standings()) const_cast<Entry*>(e)->position = ++p;
    position = 0;
    lap = 0;
    penalty = 0;
    wrongWay = false;
    finishedCars = 0;
    for (const Entry& e : entries_) {
        if (e.finished) ++finishedCars;
        if (RivalDriver* d = e.driver.get()) {
            d->lap = e.lap;
            d->position = e.position;
            d->finished = e.finished;
        } else if (position == 0) {
            // Places start at 1, so a position still at 0 means no player has been copied yet.
            // Later players are passed over here.
            position = e.position;
            lap = e.lap;
            penalty = e.penalty;
            wrongWay = e.wrongWay;
        }
    }
}

void RaceDirector::track(float dt) {
    const CircuitPath& path = circuit->path();
    for (Entry& e : entries_) {
        const GameObject* car = e.car.get();
        if (!car || car->isDestroying()) {
            // A car that disappears after finishing keeps its result; before that it is out.
            if (!e.finished) e.out = true;
            continue;
        }
        CarOnCircuit& s = e.state;
        const Vec3 at = car->transform().position();
        // Height is ignored, so a bounce or a drop does not count as distance moved.
        const float moved = glm::length(Vec2(at.x - s.position.x, at.z - s.position.z));
        const float before = s.place.distance;
        const double progressBefore = s.progress;
        // Normally the search stays near the last place, so a stretch of circuit passing close by
        // is not mistaken for the car's own. A car that moved 1 m is looked for within 11 m; one
        // that moved more than 15 m is located afresh, without the old place.
        s.place = moved > kTeleported ? path.locate(at) : path.locate(at, s.place, kTrackReach + moved);
        s.progress += path.ahead(before, s.place.distance);
        // clock_ already includes this step, so the step began at clock_ - dt.
        if (state == RaceState::Running) mark(e, progressBefore, clock_ - dt, clock_);
        s.position = at;
        if (const auto* body = car->getComponent<Rigidbody>()) s.velocity = body->velocity();
        const bool backwards = glm::dot(s.velocity, path.direction(s.place.distance)) < -kWrongWaySpeed;
        // A single step without backward speed starts the count again.
        e.backwardsFor = backwards ? e.backwardsFor + dt : 0.0f;
        e.wrongWay = e.backwardsFor >= kWrongWayFor;
        // Progress is a net sum, so ground lost by reversing has to be made up before a lap
        // counts. On a 1000 m path the second lap is done at 2000 m. It is a loop because one
        // large jump in progress can complete more than one lap.
        while (state == RaceState::Running && !e.finished && !e.out &&
               s.progress >= static_cast<double>(e.lapsDone + 1) * path.length())
            lapDone(e);
    }
}

// Mark i stands for progress -400 + 5 * i. Marks are only appended, so a car that reverses and
// comes back keeps its first time at each. In the first running step a car moving forward from -20
// m gets marks 0 to 76 at once, all with the step's start time.
void RaceDirector::mark(Entry& e, double before, double clockBefore, double clockNow) {
    const double now = e.state.progress;
    while (kMarkFrom + static_cast<double>(e.marks.size()) * kMarkSpacing <= now) {
        const double at = kMarkFrom + static_cast<double>(e.marks.size()) * kMarkSpacing;
        // Where in the step the car got there, so gaps are finer than a step.
        const double share = now > before ? std::clamp((at - before) / (now - before), 0.0, 1.0) : 1.0;
        // Going from 9.5 m to 10.5 m between 4.00 s and 4.02 s, a car is halfway at the 10 m mark,
        // which gets 4.01 s.
        e.marks.push_back(clockBefore + (clockNow - clockBefore) * share);
    }
}

// Reads from the marks of `ahead` when it was at the progress of `behind`. At 52 m the slot is 452
// / 5 = 90.4, which lies 0.4 of the way from mark 90 to mark 91. If those were set at 10.0 s and
// 10.2 s, the answer is 10.08 s, and at clock 12.0 s the gap is 1.92 s.
double RaceDirector::gap(const Entry& behind, const Entry& ahead) const {
    const double slot = (behind.state.progress - kMarkFrom) / kMarkSpacing;
    // Must come before the cast below, since converting a negative value to an unsigned index is
    // undefined.
    if (slot < 0 || ahead.marks.empty()) return -1;
    const auto i = static_cast<std::size_t>(slot);
    if (i + 1 >= ahead.marks.size()) return -1;  // `ahead` is not ahead
    const double when = ahead.marks[i] + (ahead.marks[i + 1] - ahead.marks[i]) * (slot - static_cast<double>(i));
    // A finished car is timed to the line, not to where it has rolled since.
    const double now = behind.finished ? behind.finishTime - behind.penalty : clock_;
    return std::max(now - when, 0.0);
}

// Measures each rival against the furthest player who is not out. With the default 0.08 over 150
// m, a rival 75 m ahead eases by 0.04, and one level or behind by 0. The value is set even with
// catchUp off or that player finished, which returns it to 0.
void RaceDirector::ease() {
    const Entry* player = nullptr;
    for (const Entry& e : entries_)
        if (e.human() && !e.out && (!player || e.state.progress > player->state.progress)) player = &e;
    for (Entry& e : entries_) {
        RivalDriver* d = e.driver.get();
        if (!d) continue;
        const double lead = player && catchUp && !player->finished ? e.state.progress - player->state.progress : 0.0;
        const float share = catchUpReach > 0 ? static_cast<float>(std::clamp(lead / catchUpReach, 0.0, 1.0)) : 0.0f;
        d->setEase(catchUpEase * share);
    }
}

// Works from clock_ at the end of the step, so unlike the marks, lap and finish times are not
// split within a step. A bestLap of 0 means no lap has been timed yet.
void RaceDirector::lapDone(Entry& e) {
    ++e.lapsDone;
    e.lastLap = static_cast<float>(clock_ - e.lapStart);
    if (e.bestLap <= 0 || e.lastLap < e.bestLap) e.bestLap = e.lastLap;
    e.lapStart = clock_;
    if (e.lapsDone < laps) {
        e.lap = e.lapsDone + 1;
        return;
    }
    e.finished = true;
    e.finishTime = clock_ + e.penalty;
    const GameObject* car = e.car.get();
    log().info((car ? car->name : e.driverName) + " finished: " + seconds(e.finishTime) + " s");
}

void RaceDirector::checkJumpStarts() {
    const CircuitPath& path = circuit->path();
    for (Entry& e : entries_) {
        const GameObject* car = e.car.get();
        // A penalty above 0 also marks a car as already caught, so it is not added again.
        if (!e.human() || !car || e.penalty > 0) continue;
        // Only a car driven forward off its slot jumps the start: one rolling on a sloping grid
        // with no throttle, or backing off, does not.
        if (const auto* c = car->getComponent<VehicleController>(); c && c->driveInput().throttle > 0)
            e.throttled = true;
        const Vec3 moved = car->transform().position() - e.gridPosition;
        const Vec3 ahead = path.direction(e.state.place.distance);
        // Only movement along the track counts: 1.2 m forward is a jump, 1.2 m sideways is not.
        // state.place is still that of the grid slot, because track does not run before GO. The
        // throttle flag stays set, so lifting off and rolling on past 1 m still counts.
        if (!e.throttled || moved.x * ahead.x + moved.z * ahead.z <= kJumpStart) continue;
        e.penalty = jumpStartPenalty;
        log().info("Jump start: " + car->name + " +" + seconds(jumpStartPenalty) + " s");
    }
}

void RaceDirector::drive(RivalDriver::Phase phase, float dt) {
    // Built in full before any rival drives, so all of them decide from the same picture of the
    // field. Finished cars stay in it because they are still on the track.
    view_.clear();
    for (const Entry& e : entries_)
        if (e.car && !e.out) view_.push_back(e.state);
    const CircuitPath& path = circuit->path();
    for (Entry& e : entries_) {
        RivalDriver* d = e.driver.get();
        if (!d || e.out || !e.car) continue;
        // A rival over the line slows down while the others go on racing.
        const RivalDriver::Phase p =
            phase == RivalDriver::Phase::Race && e.finished ? RivalDriver::Phase::CoolDown : phase;
        d->drive(path, view_, e.state, p, dt);
    }
}

void RaceDirector::checkEnd(float dt) {
    bool rivalsDone = true, anyRival = false, allDone = true;
    for (const Entry& e : entries_) {
        const bool done = e.finished || e.out;
        allDone = allDone && done;
        if (!e.human()) {
            anyRival = true;
            rivalsDone = rivalsDone && done;
        }
    }
    // Only players are left at this point. The first such step sets the count to 0 and later ones
    // add dt, until finishWait puts the rest out. Without rivals there is no such limit, and the
    // race lasts until each player has finished or is out.
    if (!allDone && anyRival && rivalsDone) {
        sinceRivalsDone_ = sinceRivalsDone_ < 0 ? 0 : sinceRivalsDone_ + dt;
        if (sinceRivalsDone_ >= finishWait) {
            for (Entry& e : entries_)
                if (!e.finished) e.out = true;
            allDone = true;
        }
    }
    if (!allDone) return;
    state = RaceState::Finished;
    log().info("Race finished");
}

void RaceDirector::FixedUpdate() {
    // A paused drive advances neither the clock nor the step count, so the race resumes where it
    // stopped.
    if (state == RaceState::Idle || DrivePause::on(engine())) return;
    // The circuit can go away during a race; the helpers below use it without checking.
    if (!circuit || circuit->path().empty()) {
        clear();
        return;
    }
    const float dt = time().fixedDeltaTime;
    ++steps_;
    switch (state) {
    case RaceState::Grid:
        joinLatePlayers();
        drive(RivalDriver::Phase::Hold, dt);
        checkJumpStarts();
        rank();
        if (steps_ >= stepsFor(gridSeconds, dt)) {
            state = RaceState::Countdown;
            steps_ = 0;
            countdown = countdownFrom;
            log().info("Countdown " + std::to_string(countdown));
        }
        break;
    case RaceState::Countdown: {
        drive(RivalDriver::Phase::Hold, dt);
        checkJumpStarts();
        rank();
        // Counting from 3 at 50 steps a second, steps 1 to 49 show 3, step 50 shows 2, step 100
        // shows 1 and step 150 gives GO. Counting from 0 gives GO on the first step. The lower
        // bound of 1 avoids dividing by zero.
        const int light = countdownFrom - steps_ / std::max(stepsFor(1.0f, dt), 1);
        if (light != countdown && light > 0) {
            countdown = light;
            log().info("Countdown " + std::to_string(countdown));
        }
        if (light <= 0) {
            state = RaceState::Running;
            steps_ = 0;
            countdown = 0;
            for (Entry& e : entries_) e.lap = 1;
            log().info("GO");
        }
        break;
    }
    case RaceState::Running:
        // Advanced before track, which stamps marks, laps and finishes with it. GO itself adds no
        // time, so the first running step ends at dt.
        clock_ += dt;
        raceTime = static_cast<float>(clock_);
        track(dt);
        ease();
        drive(RivalDriver::Phase::Race, dt);
        rank();
        checkEnd(dt);
        break;
    // There is no rank here: positions stay as the last running step left them while the cars roll
    // on.
    case RaceState::Finished:
        track(dt);
        drive(RivalDriver::Phase::CoolDown, dt);
        break;
    case RaceState::Idle: break;
    }
}

}  // namespace revline

using revline::RaceDifficulty;
using revline::RaceDirector;
using revline::RaceState;
REVLINE_ENUM(RaceState, {"Idle", RaceState::Idle}, {"Grid", RaceState::Grid}, {"Countdown", RaceState::Countdown},
             {"Running", RaceState::Running}, {"Finished", RaceState::Finished})
REVLINE_ENUM(RaceDifficulty, {"Easy", RaceDifficulty::Easy}, {"Normal", RaceDifficulty::Normal},
             {"Hard", RaceDifficulty::Hard})
REVLINE_COMPONENT(RaceDirector, field(&RaceDirector::state, "state"), field(&RaceDirector::laps, "laps").within(1, 99),
                  field(&RaceDirector::position, "position"), field(&RaceDirector::finishedCars, "finishedCars"),
                  field(&RaceDirector::circuit, "circuit"), field(&RaceDirector::rivals, "rivals"),
                  field(&RaceDirector::timeTrial, "timeTrial"),
                  field(&RaceDirector::gridSize, "gridSize").within(1, 64),
                  field(&RaceDirector::gridSeconds, "gridSeconds").within(0, 60),
                  field(&RaceDirector::countdownFrom, "countdownFrom").within(0, 10),
                  field(&RaceDirector::jumpStartPenalty, "jumpStartPenalty").within(0, 600),
                  field(&RaceDirector::finishWait, "finishWait").within(0, 3600),
                  field(&RaceDirector::difficulty, "difficulty"), field(&RaceDirector::countdown, "countdown"),
                  field(&RaceDirector::raceTime, "raceTime"), field(&RaceDirector::lap, "lap"),
                  field(&RaceDirector::penalty, "penalty"), field(&RaceDirector::wrongWay, "wrongWay"),
                  field(&RaceDirector::catchUp, "catchUp"),
                  field(&RaceDirector::catchUpEase, "catchUpEase").within(0, 0.5),
                  field(&RaceDirector::catchUpReach, "catchUpReach").within(0, 10000),
                  op("StartRace", &RaceDirector::StartRace), op("StopRace", &RaceDirector::StopRace))
