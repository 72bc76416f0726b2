/*
 * Polls the race director once a frame and turns the end of a race into one paid result. Update
 * compares the director's start count with the one it remembers: a change, or an idle director,
 * clears the last race's state. Otherwise follow waits until the players are home, calls settle,
 * then keeps the car braked and counts down to the results table. settle ranks the cars and writes
 * coins, best finish and championship round in one transaction, with addRound running inside it.
 * The settled flag keeps a race from being paid twice, and canRetry and NextRace depend on it too.
 */
#include "game/driving/RaceMode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/Balances.h"
#include "game/core/DriveRequest.h"
#include "game/core/ProgressKeys.h"
#include "game/core/WidgetEdits.h"
#include "game/menus/LoadSceneButton.h"
#include "platform/vehicles/DrivePause.h"
#include "platform/vehicles/VehicleController.h"

namespace revline {

namespace {

// Upper bound for the lap count wherever it is read from storage, for a single race and for a
// championship alike.
constexpr int kMaxLaps = 5;
constexpr float kRolling = 1.5f;  // m/s: below this the brake pedal would back the car up

std::string place(int position) { return position > 0 ? "P" + std::to_string(position) : "did not finish"; }

}  // namespace

std::string RaceMode::shownName(const std::string& driver) {
    return driver == ChampionshipRecord::kPlayer ? ChampionshipRecord::kPlayerShown : driver;
}

std::string RaceMode::shownName(const RaceDirector::Entry& e) {
    return e.human() ? shownName(e.driverName) : e.driverName;
}

// Positions count from 1, so anything outside the table, including 0 for no finish, pays nothing;
// a difficulty without a scale pays the plain amount. With the default table, second place at a
// scale of 1.5 pays 28 * 1.5 = 42, and eighth at 0.5 gives 1.5, which lround takes to 2.
int RaceMode::rewardFor(const std::vector<int>& table, int position, RaceDifficulty d) const {
    if (position < 1 || position > static_cast<int>(table.size())) return 0;
    const auto level = static_cast<std::size_t>(d);
    const float scale = level < difficultyScale.size() ? difficultyScale[level] : 1.0f;
    return std::max(0, static_cast<int>(std::lround(table[static_cast<std::size_t>(position - 1)] * scale)));
}

// Looks the director up only while the reference is empty. canRetry and Retry read `race`
// directly, so they rely on this having filled it or on the scene having set it.
RaceDirector* RaceMode::director() {
    if (!race) race.reset(engine().findObjectOfType<RaceDirector>());
    return race.get();
}

void RaceMode::Start() {
    show(results, false);
    show(standings, false);
}

// The championship branch returns early only when the record loads, has rounds left and names this
// scene as its next; every other case falls through to a single race.
void RaceMode::startRace(bool championshipRound) {
    const std::string scene = engine().activeScene().name;
    RaceDirector* r = director();
    if (!r) return;
    if (championshipRound) {
        std::string problem;
        record_ = ChampionshipRecord::load(prefs(), problem);
        if (record_ && !record_->over() && record_->nextRound() == scene) {
            championship = true;
            RaceDifficulty d = RaceDifficulty::Normal;
            RaceDirector::difficultyNamed(record_->difficulty, d);
            r->laps = std::clamp(record_->laps, 1, kMaxLaps);
            r->startAt(d, record_->catchUp);
            return;
        }
        log().warning("RaceMode on " + gameObject().name + ": no championship round to race on " + scene +
                      (problem.empty() ? std::string() : " (" + problem + ")") + ", a single race instead");
        // With no record, ShowStandings and NextRace do nothing, as fits a single race.
        record_.reset();
    }
    // The director's own lap count stands in when none is stored; a stored 0 becomes 1 and a
    // stored 9 becomes 5.
    r->laps = std::clamp(prefs().getInt(keys::str(keys::RaceLaps), r->laps), 1, kMaxLaps);
    r->StartRace();
}

// A retry needs no reset of its own here: the changed start count is noticed on the next update.
// While the director is idle the state is cleared again each frame and nothing is followed.
void RaceMode::Update() {
    RaceDirector* r = director();
    if (!r) return;
    if (r->starts() != race_ || r->state == RaceState::Idle) {
        // A new race (or none): what was shown for the last one goes.
        if (settled || sinceSettled_ >= 0 || !rows_.empty()) {
            show(results, false);
            show(standings, false);
        }
        releaseCar();
        race_ = r->starts();
        settled = false;
        result = reward = 0;
        newBest = false;
        rows_.clear();
        sinceSettled_ = -1;
        if (r->state == RaceState::Idle) return;
    }
    follow(*r);
}

void RaceMode::follow(RaceDirector& r) {
    const RaceDirector::Entry* p = r.playerEntry();
    if (!p) return;
    if (!settled) {
        // Once the clock is past a player's time nobody still out there can beat it. Two players
        // settle once, when both are home, on the better finish of the two.
        const RaceDirector::Entry* best = nullptr;
        // The first player still on the way ends the check for this frame. A finish time of 95 s
        // that includes a 5 s penalty is not settled when the car crosses the line at 90 s, but
        // once raceTime reaches 95 or the race is over.
        for (const RaceDirector::Entry& e : r.entries()) {
            if (!e.human()) continue;
            const bool home = e.finished && (r.raceTime >= e.finishTime || r.state == RaceState::Finished);
            const bool out = !e.finished && r.state == RaceState::Finished;
            if (!home && !out) return;
            if (e.finished && (!best || e.finishTime < best->finishTime)) best = &e;
        }
        // When no player finished, the director's player entry is settled instead, and its result
        // stays 0.
        settle(r, best ? *best : *p);
        return;
    }
    // Sent anew each frame while the car is held. Above 1.5 m/s the foot brake slows it; below
    // that, or rolling backwards, the handbrake takes over.
    if (VehicleController* c = held_.get()) {
        physics::VehicleInput in;
        if (c->forwardSpeed() > kRolling) in.brake = 1;
        else in.handbrake = 1;
        c->setDriveInput(in);
    }
    // The countdown stands still while the drive is paused. Otherwise it runs on unscaled time, so
    // a changed time scale does not stretch the delay.
    if (sinceSettled_ < 0 || DrivePause::on(engine())) return;
    sinceSettled_ += time().unscaledDeltaTime;
    if (sinceSettled_ >= resultsDelay) {
        show(results, true);
        // Back to -1 so the table is opened once; otherwise it would reappear a frame after
        // ShowStandings hid it.
        sinceSettled_ = -1;
    }
}

// `p` must refer to an element of r.entries(), not to a copy, because its row is found by
// comparing addresses.
void RaceMode::settle(RaceDirector& r, const RaceDirector::Entry& p) {
    settled = true;
    sinceSettled_ = 0;
    rows_.clear();
    const auto order = r.standings();
    // standings() gives pointers into the entries, so subtracting the start of the list yields
    // each car's index; the position is the place in the order plus one.
    for (std::size_t i = 0; i < order.size(); ++i)
        rows_.push_back(Row{static_cast<std::size_t>(order[i] - r.entries().data()), static_cast<int>(i) + 1});
    result = 0;
    for (const Row& row : rows_)
        if (&r.entries()[row.entry] == &p && p.finished) result = row.position;
    resultBy = shownName(p);
    reward = rewardFor(rewards, result, r.difficulty);
    const std::string difficulty = RaceDirector::difficultyName(r.difficulty);
    const std::string scene = engine().activeScene().name;
    const std::string bestKey = keys::bestFinish(scene, difficulty);
    const int best = prefs().getInt(bestKey, 0);
    // A stored 0 means no finish yet. With 3 stored, a second place is a new best, but another
    // third is not.
    newBest = result > 0 && (best <= 0 || result < best);
    {
        // The coins, the best finish and the championship's round: all of them or none.
        PrefsStore::Transaction write(prefs());
        if (reward > 0) Balances(prefs()).add(Currency::Coins, reward);
        if (newBest) prefs().setInt(bestKey, result);
        if (championship) addRound(r);
        write.commit();
    }
    log().info(result > 0 ? "Race result: P" + std::to_string(result) + " of " + std::to_string(rows_.size()) + ", +" +
                                std::to_string(reward) + " coins"
                          : std::string("Race result: did not finish"));
    if (newBest) log().info("Best finish on " + scene + " (" + difficulty + "): " + place(result));
    // Checked again because addRound clears the flag when the round could not be counted; logRound
    // needs the record to be there.
    if (championship) logRound();
    holdCar(p.car.get());
}

// Called inside settle's open transaction, so the round, the final reward and the prize are
// committed together with the race's coins. The record is loaded afresh rather than reused from
// the start, since storage may have changed during the race.
void RaceMode::addRound(RaceDirector& r) {
    std::string problem;
    record_ = ChampionshipRecord::load(prefs(), problem);
    const std::string scene = engine().activeScene().name;
    if (!record_ || record_->over() || record_->nextRound() != scene) {
        // Another copy of the game, or a new championship, has moved on since the start.
        log().warning("RaceMode on " + gameObject().name + ": the championship has no round on " + scene +
                      " any more; this race is not counted");
        championship = false;
        record_.reset();
        return;
    }
    std::vector<ChampionshipRecord::Finish> finishes;
    for (const Row& row : rows_) {
        const RaceDirector::Entry& e = r.entries()[row.entry];
        // A car that is out is recorded with finish 0, although the table still gives it a row and
        // a position.
        finishes.push_back({e.driverName, e.carName, e.out ? 0 : row.position});
    }
    record_->addRound(finishes);
    // Asked after the round is added, so the last round itself triggers the final reward. That
    // reward comes on top of the coins for the race.
    if (record_->over()) {
        championshipPosition = record_->playerPosition();
        championshipReward = rewardFor(championshipRewards, championshipPosition, r.difficulty);
        if (championshipReward > 0) Balances(prefs()).add(Currency::Coins, championshipReward);
        prizeWon = championshipPosition == 1;
        if (prizeWon) {
            const std::string won = keys::championshipsWon(record_->difficulty);
            prefs().setInt(won, prefs().getInt(won, 0) + 1);
            // Writing 0 to the car's lock key is what opens it; with no prize car named, only the
            // win is counted.
            if (!prizeCar.empty()) prefs().setInt(keys::forCar(prizeCar, keys::IsLockedSuffix), 0);
        }
    }
    record_->save(prefs());
}

void RaceMode::logRound() {
    const ChampionshipRecord::Driver* me = record_->driver(ChampionshipRecord::kPlayer);
    const int points = ChampionshipRecord::pointsFor(me && !me->finishes.empty() ? me->finishes.back() : 0);
    log().info("Championship round " + std::to_string(record_->done()) + " of " +
               std::to_string(record_->rounds.size()) + ": " + place(result) + ", " + std::to_string(points) +
               " points");
    if (!record_->over()) return;
    log().info("Championship over: " + place(championshipPosition) + ", +" + std::to_string(championshipReward) +
               " coins");
    if (prizeWon && !prizeCar.empty()) log().info("Championship won: " + prizeCar + " unlocked");
}

// A second call while a car is held does nothing; otherwise heldInput_ would be overwritten with
// the false set here and the controls would never come back.
void RaceMode::holdCar(GameObject* car) {
    auto* c = car ? car->getComponent<VehicleController>() : nullptr;
    if (!c || held_) return;
    held_.reset(c);
    heldInput_ = c->inputEnabled;
    c->inputEnabled = false;
}

// Restores the input flag as it was before the hold and sends an empty input, so the last brake or
// handbrake does not linger.
void RaceMode::releaseCar() {
    if (VehicleController* c = held_.get()) {
        c->inputEnabled = heldInput_;
        c->setDriveInput(physics::VehicleInput{});
    }
    held_.reset();
}

// A championship race may be retried until its round is settled; after that it has been counted
// and paid.
bool RaceMode::canRetry() const {
    const RaceDirector* r = race.get();
    return r && r->state != RaceState::Idle && !(championship && settled);
}

void RaceMode::Retry() {
    if (!canRetry()) return;
    RaceDirector* r = race.get();
    releaseCar();
    show(results, false);
    show(standings, false);
    // The lap count is left as it is on the director, so difficulty, catch-up and laps all match
    // the race being repeated.
    r->startAt(r->difficulty, r->catchUp);
}

void RaceMode::ShowStandings() {
    if (!record_) return;
    show(results, false);
    show(standings, true);
}

void RaceMode::NextRace() {
    if (!record_ || record_->over() || !settled) return;
    // The request is stored before the load so that it is waiting when the next map starts.
    engine().shared<DriveRequest>() = DriveRequest{record_->nextRound(), DriveMode::Race, true};
    LoadSceneButton::load(*this, record_->nextRound());
}

void RaceMode::BackToGarage() {
    // Puts time back to normal speed so the garage does not inherit a slowed or stopped clock.
    engine().time().timeScale = 1.0f;
    engine().requestSceneLoad(garageScene);
}

void RaceMode::show(const Ref<GameObject>& panel, bool on) { setShown(panel.get(), on); }

}  // namespace revline

using revline::RaceMode;
REVLINE_COMPONENT(RaceMode, field(&RaceMode::race, "race"), field(&RaceMode::results, "results"),
                  field(&RaceMode::standings, "standings"), field(&RaceMode::rewards, "rewards"),
                  field(&RaceMode::difficultyScale, "difficultyScale"),
                  field(&RaceMode::championshipRewards, "championshipRewards"), field(&RaceMode::prizeCar, "prizeCar"),
                  field(&RaceMode::prizeTitle, "prizeTitle"), field(&RaceMode::garageScene, "garageScene"),
                  field(&RaceMode::resultsDelay, "resultsDelay").within(0, 60),
                  field(&RaceMode::championship, "championship"), field(&RaceMode::settled, "settled"),
                  field(&RaceMode::result, "result"), field(&RaceMode::reward, "reward"),
                  field(&RaceMode::newBest, "newBest"), field(&RaceMode::championshipPosition, "championshipPosition"),
                  field(&RaceMode::championshipReward, "championshipReward"), field(&RaceMode::prizeWon, "prizeWon"),
                  op("Retry", &RaceMode::Retry), op("ShowStandings", &RaceMode::ShowStandings),
                  op("NextRace", &RaceMode::NextRace), op("BackToGarage", &RaceMode::BackToGarage))
