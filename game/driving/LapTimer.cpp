#include "game/driving/LapTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/input/PlayerSeat.h"
#include "engine/input/Seat.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/Balance.h"
#include "game/core/Balances.h"
#include "game/core/MapCatalogue.h"
#include "game/core/ProgressKeys.h"
#include "game/driving/CarModel.h"
#include "game/driving/Checkpoint.h"
#include "game/driving/Ghost.h"
#include "game/driving/GhostFiles.h"
#include "game/driving/PlayerCar.h"
#include "game/driving/WorldBounds.h"
#include "platform/vehicles/DrivePause.h"
#include "platform/vehicles/VehicleController.h"

namespace revline {
namespace {

// A stored best and its ghost file are the same lap when their times agree this closely.
constexpr float kSameLap = 0.001f;
// How far outside the map's bounds a recorded pose may be, in metres.
constexpr float kStray = 100;

std::string seconds(float t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(t));
    return buf;
}

}  // namespace

Checkpoint* LapTimer::gate(int order) const {
    return order >= 0 && order < gateCount() ? gates_[static_cast<std::size_t>(order)].get() : nullptr;
}

Medal LapTimer::medalFor(float time) const {
    if (time <= 0) return Medal::None;
    if (goldTime > 0 && time <= goldTime) return Medal::Gold;
    if (silverTime > 0 && time <= silverTime) return Medal::Silver;
    if (bronzeTime > 0 && time <= bronzeTime) return Medal::Bronze;
    return Medal::None;
}

Medal LapTimer::medalHeld() const {
    return medalFromStored(prefs().getInt(keys::medal(engine().activeScene().name), 0));
}

int LapTimer::rewardAbove(Medal held, Medal medal) const {
    // A first medal above bronze pays the lesser ones too: each is paid once, whatever the order.
    int coins = 0;
    for (const auto& [level, reward] : {std::pair{Medal::Bronze, bronzeReward}, std::pair{Medal::Silver, silverReward},
                                        std::pair{Medal::Gold, goldReward}})
        if (held < level && medal >= level) coins = balance::saturatedSum(coins, reward);
    return coins;
}

bool LapTimer::counting() const {
    const LapTimer* owner = course.get();
    return enabled() && (!owner || owner->enabled());
}

bool LapTimer::twoPlayers() const { return engine().shared<Seats>().count() >= 2; }

const GhostRecording* LapTimer::racedRecording() const {
    if (!twoPlayers()) return bestRecording();
    const auto& session = host().sessionBest_;
    return session ? &*session : nullptr;
}

float LapTimer::storedBestLap() const {
    const float stored = prefs().getFloat(keys::bestLap(engine().activeScene().name), 0.0f);
    // A stored best that is no time at all (not a number, infinite, negative) would beat every lap.
    return std::isfinite(stored) && stored > 0 ? stored : 0.0f;
}

bool LapTimer::times(const GameObject& car) const {
    if (!twoPlayers()) return true;
    return playerCar(engine(), PlayerSeat::of(gameObject())) == &car;
}

void LapTimer::Start() {
    std::vector<Checkpoint*> found;
    const Transform& gates = course ? course->transform() : transform();
    if (LapTimer* owner = course.get()) owner->players_.emplace_back(this);
    for (int i = 0; i < gates.childCount(); ++i)
        if (auto* c = gates.child(i)->gameObject().getComponent<Checkpoint>()) found.push_back(c);
    std::sort(found.begin(), found.end(), [](const Checkpoint* a, const Checkpoint* b) { return a->order < b->order; });
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i]->order != static_cast<int>(i)) {
            log().warning("LapTimer on " + gameObject().name + ": gate orders must run 0, 1, 2 ... without gaps");
            found.clear();
            break;
        }
    }
    gates_.assign(found.begin(), found.end());
    takeMedals();
    bestLap = storedBestLap();
    if (bestLap > 0) loadGhost();
    showNextGate();
}

void LapTimer::takeMedals() {
    const MapRecord* map = MapCatalogue::of(engine()).find(engine().activeScene().name);
    if (!map || !map->hasMedalTimes()) return;
    goldTime = map->medalTimes[0];
    silverTime = map->medalTimes[1];
    bronzeTime = map->medalTimes[2];
    goldReward = map->medalRewards[0];
    silverReward = map->medalRewards[1];
    bronzeReward = map->medalRewards[2];
}

void LapTimer::loadGhost() {
    GhostFiles files(engine());
    const std::string scene = engine().activeScene().name;
    // Named inside the data folder: the same text wherever the folder is.
    const std::string name = "ghosts/" + scene + ".ghost";
    GhostRecording ghost;
    std::string problem;
    switch (files.load(scene, ghost, problem)) {
    case GhostFiles::Read::Missing:
        if (!files.inMemory()) log().warning("Ghost of the best lap missing: " + name);
        return;
    case GhostFiles::Read::Damaged:
        log().warning("Ghost of the best lap ignored: " + name + " is damaged (" + problem + ")");
        return;
    case GhostFiles::Read::Unreadable: log().warning("Ghost of the best lap ignored: " + name + " " + problem); return;
    case GhostFiles::Read::Loaded: break;
    }
    if (std::abs(ghost.lapTime - bestLap) > kSameLap) {
        log().warning("Ghost of the best lap ignored: " + name + " holds a lap of " + seconds(ghost.lapTime) +
                      " s, the best is " + seconds(bestLap) + " s");
        return;
    }
    // A car out of the map is put back within moments, so a real lap never strays far from it.
    if (const WorldBounds* bounds = engine().findObjectOfType<WorldBounds>();
        bounds && !ghost.within(bounds->Min - Vec3(kStray), bounds->Max + Vec3(kStray))) {
        log().warning("Ghost of the best lap ignored: " + name + " is damaged (bad sample)");
        return;
    }
    best_ = std::move(ghost);
}

void LapTimer::gatePassed(int order, GameObject& car) {
    if (!times(car)) {
        for (const Ref<LapTimer>& other : players_)
            if (LapTimer* t = other.get(); t && t->enabled()) t->gatePassed(order, car);
        return;
    }
    if (gates_.empty()) return;
    if (!running_) {
        if (order == 0) startLap(car);
        return;
    }
    if (car_.get() != &car || order != nextGate) return;
    if (order == 0) {
        finishLap(car);
        startLap(car);
        return;
    }
    splits_.push_back(lapTime);
    Split s;
    s.gate = order;
    s.time = lapTime;
    if (const GhostRecording* raced = racedRecording(); raced && raced->splits.size() == gates_.size() - 1) {
        s.compared = true;
        s.difference = lapTime - raced->splits[static_cast<std::size_t>(order - 1)];
    }
    nextGate = (order + 1) % gateCount();
    showNextGate();
    gateReached.emit(s);
}

void LapTimer::startLap(GameObject& car) {
    running_ = true;
    clock_ = 0;
    lapTime = 0;
    car_.reset(&car);
    splits_.clear();
    current_ = GhostRecording{};
    current_.scene = engine().activeScene().name;
    current_.car = CarModel::of(car);
    current_.sampleRate = 1.0f / time().fixedDeltaTime;
    nextGate = gateCount() > 1 ? 1 : 0;
    showNextGate();
}

void LapTimer::stopLap() {
    running_ = false;
    clock_ = 0;
    lapTime = 0;
    car_.reset();
    splits_.clear();
    current_.samples.clear();
    nextGate = 0;
    showNextGate();
    if (Ghost* g = ghost.get()) g->hide();
}

void LapTimer::record(const GameObject& car) {
    if (current_.samples.size() >= GhostRecording::kMaxSamples) return;
    GhostPose p;
    p.position = car.transform().position();
    p.rotation = car.transform().rotation();
    if (const auto* controller = car.getComponent<VehicleController>())
        if (const auto* vehicle = controller->vehicle(); vehicle && vehicle->wheelCount() > 0)
            p.steer = vehicle->steerAngle(0);
    current_.samples.push_back(p);
}

void LapTimer::finishLap(GameObject& car) {
    record(car);  // the pose at the finish line, at the lap's full time
    current_.lapTime = lapTime;
    current_.splits = splits_;

    LapResult r;
    r.time = lapTime;
    r.previousBest = bestLap;
    r.best = bestLap <= 0 || lapTime < bestLap;
    r.medal = medalFor(lapTime);
    const std::string scene = engine().activeScene().name;
    const Medal held = medalHeld();
    r.reward = rewardAbove(held, r.medal);
    // A best lap without a ghost (lost, damaged, or of another lap) gets one from a lap as good.
    const bool newGhost = r.best || (!best_ && lapTime <= bestLap + kSameLap);
    // The ghost reaches the disk before the best lap does: a kill between the two leaves a ghost
    // whose lap is not the stored best, which is passed over at the next start and replaced.
    if (newGhost) saveGhost(current_);
    if (r.best || r.medal > held) {
        // The best lap, the medal and its coins reach the store in one commit, or none of them.
        PrefsStore::Transaction write(prefs());
        if (r.best) prefs().setFloat(keys::bestLap(scene), lapTime);
        if (r.medal > held) {
            prefs().setInt(keys::medal(scene), storedMedal(r.medal));
            Balances(prefs()).add(Currency::Coins, r.reward);
        }
        write.commit();
    }

    lastLap = lapTime;
    ++laps;
    log().info("Lap " + std::to_string(laps) + ": " + seconds(lapTime) + " s");
    // Every timer on the course knows the new best, so no other player's slower lap beats a stale one.
    if (r.best) {
        host().bestLap = lapTime;
        for (const Ref<LapTimer>& other : host().players_)
            if (LapTimer* t = other.get()) t->bestLap = lapTime;
    }
    if (twoPlayers()) {
        auto& session = host().sessionBest_;
        if (!session || lapTime < session->lapTime) session = current_;
    }
    if (newGhost) best_ = std::move(current_);  // the next lap starts a fresh recording
    lapFinished.emit(r);
}

void LapTimer::saveGhost(const GhostRecording& lap) {
    GhostFiles files(engine());
    std::string problem;
    if (!files.save(lap, problem)) log().warning("Ghost of the best lap not saved: " + problem);
}

void LapTimer::RestartLap() {
    stopLap();
    GameObject* car = playerCar(engine(), PlayerSeat::of(gameObject()));
    const Transform* at = restartPoint ? restartPoint.get() : (gate(0) ? &gate(0)->transform() : nullptr);
    if (!car || !at) return;
    placeCar(engine(), *car, at->position(), at->rotation());
}

void LapTimer::FixedUpdate() {
    if (!running_ || DrivePause::on(engine())) return;
    const GameObject* car = car_.get();
    if (!car) {
        stopLap();
        return;
    }
    record(*car);
    clock_ += time().fixedDeltaTime;
    lapTime = static_cast<float>(clock_);
}

void LapTimer::Update() {
    // A race switched the course's timer off: this one waits with it.
    if (!counting()) {
        if (running_) stopLap();
        return;
    }
    if (controls().pressed(Action::RestartLap, restartKey, "backspace") && !DrivePause::on(engine())) RestartLap();
    Ghost* g = ghost.get();
    if (!g) return;
    const GhostRecording* raced = racedRecording();
    if (running_ && raced && lapTime <= raced->duration()) g->show(*raced, lapTime);
    else g->hide();
}

void LapTimer::showNextGate() {
    const LapTimer& gates = host();
    for (int i = 0; i < gates.gateCount(); ++i) {
        bool next = gates.nextGate == i;
        for (const Ref<LapTimer>& other : gates.players_)
            if (const LapTimer* t = other.get(); t && t->enabled() && t->nextGate == i) next = true;
        if (Checkpoint* c = gates.gate(i)) c->highlight(next);
    }
}

}  // namespace revline

using revline::LapTimer;
REVLINE_COMPONENT(LapTimer, field(&LapTimer::lapTime, "lapTime"), field(&LapTimer::laps, "laps"),
                  field(&LapTimer::nextGate, "nextGate"), field(&LapTimer::lastLap, "lastLap"),
                  field(&LapTimer::bestLap, "bestLap"), field(&LapTimer::goldTime, "goldTime"),
                  field(&LapTimer::silverTime, "silverTime"), field(&LapTimer::bronzeTime, "bronzeTime"),
                  field(&LapTimer::goldReward, "goldReward"), field(&LapTimer::silverReward, "silverReward"),
                  field(&LapTimer::bronzeReward, "bronzeReward"), field(&LapTimer::ghost, "ghost"),
                  field(&LapTimer::restartPoint, "restartPoint"), field(&LapTimer::restartKey, "restartKey"),
                  field(&LapTimer::course, "course"), op("RestartLap", &LapTimer::RestartLap))
