#include "game/driving/RivalDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/driving/PlayerCar.h"
#include "game/driving/WorldBounds.h"
#include "platform/vehicles/VehicleController.h"

namespace revline {

namespace {

constexpr float kPassGap = 3.0f;  // centre to centre beside another car: a metre between them
constexpr float kEdgeMargin = 1.6f;  // the car's centre keeps this far inside the track's edges
constexpr float kShiftRate = 5.0f;  // metres a second across the track, at a reaction of 0.3 s
constexpr float kSeeAhead = 35.0f;  // metres of track ahead watched for traffic
constexpr float kBeside = 5.0f;  // metres along the track within which two cars are side by side
constexpr float kInLine = 2.4f;  // metres across within which one car runs into the other
constexpr float kCarWidth = 2.0f;  // metres across within which two cars touch
constexpr float kClearAhead = 20.0f;  // metres of a lane that must be free to move into it
constexpr float kFollowGap = 7.0f;  // metres, centre to centre, kept behind a car in the way
constexpr float kCreep = 4.0f;  // m/s to steer out from behind a car
constexpr float kGotOn = 3.0f;  // metres: less progress than this is no progress
constexpr float kBackOffAfter = 2.0f;  // seconds without progress before reversing out
constexpr float kReverseFor = 1.2f;
constexpr float kPutBackAfter = 7.0f;  // seconds without progress before the safety net
constexpr float kOffCircuit = 12.0f;  // metres beyond the track's edge: off the circuit
constexpr float kOffFor = 2.0f;
constexpr float kUpsideDownFor = 1.5f;
constexpr float kPutBackLift = 0.5f;
constexpr float kCoolDownSpeed = 14.0f;  // m/s after the finish, out of the way

float clampAbs(float v, float limit) { return std::clamp(v, -limit, limit); }

}  // namespace

bool RivalDriver::drives(const GameObject& part) { return part.getComponentInParent<RivalDriver>() != nullptr; }

VehicleController* RivalDriver::controller() const { return gameObject().getComponent<VehicleController>(); }

void RivalDriver::prepare(const Pace& pace, float circuitGrip) {
    pace_ = pace;
    circuitGrip_ = std::max(circuitGrip, 0.01f);
    gripScale_ = 0;  // worked out against the car's grip once the car is built
    lap = 0;
    finished = false;
    respawns = 0;
    longestStuck = 0;
    mode_ = Mode::Drive;
    shift_ = 0;
    ease_ = 0;
    launchWait_ = pace.reaction;
    sinceProgress_ = 0;
    upsideDown_ = 0;
    offCircuit_ = 0;
    markPending_ = true;
    nextBackOff_ = kBackOffAfter;
    if (VehicleController* c = controller()) c->inputEnabled = false;
}

float RivalDriver::speedAhead(const CircuitPath& path, float distance, float speed) const {
    // The line's speeds already slow down ahead of each corner; looking a reaction's way on makes
    // a slower driver brake earlier.
    const float preview = std::max(speed, 0.0f) * pace_.reaction + 4.0f;
    return path.slowest(distance, distance + preview) * pace_.speed * (1.0f - ease_) * std::max(gripScale_, 0.1f);
}

RivalDriver::Traffic RivalDriver::traffic(const CircuitPath& path, std::span<const CarOnCircuit> cars,
                                          const CarOnCircuit& self, const CircuitPath::Sample& here,
                                          float racing) const {
    Traffic out{racing, std::numeric_limits<float>::max()};
    const float half = std::max(here.width / 2 - kEdgeMargin, 0.0f);
    near_.clear();
    for (const CarOnCircuit& other : cars) {
        if (other.car == self.car) continue;
        const float ahead = path.ahead(self.place.distance, other.place.distance);
        if (ahead >= -kBeside && ahead <= kSeeAhead)
            near_.push_back({ahead, other.place.lateral, glm::dot(other.velocity, here.direction)});
    }
    const float mySpeed = glm::length(self.velocity);
    // A lane is clear when it lies on the track, no car a little way ahead and no faster runs in
    // it and none beside is in it.
    const auto clear = [&](float lane) {
        if (std::abs(lane) > half) return false;
        return std::none_of(near_.begin(), near_.end(), [&](const Near& n) {
            const float gap = std::abs(n.lateral - lane);
            if (n.ahead < kBeside) return gap < kCarWidth;
            const bool inTheWay = n.ahead < kFollowGap || n.speed < mySpeed + 1.0f;
            return n.ahead < kClearAhead && gap < kInLine && inTheWay;
        });
    };
    const Near* blocker = nullptr;
    bool beside = false;  // a car alongside has set the lane
    for (const Near& n : near_) {
        const float across = n.lateral - self.place.lateral;
        if (n.ahead < kBeside) {
            // Alongside: a car's width between the two if there is room for it; else the one
            // behind drops in behind the other.
            if (std::abs(across) < kPassGap && !beside) {
                const float away = n.lateral - (across < 0 ? -kPassGap : kPassGap);
                if (clear(away)) {
                    out.lane = away;
                    beside = true;
                } else if (n.ahead > 0) {
                    out.speedCap = std::min(out.speedCap, n.speed - 2.0f);
                }
            }
            // Slower than it while sliding out from behind it: on at a crawl once there is a gap
            // across, else stopped (and so, in time, backing off).
            if (n.ahead > 0 && std::abs(across) < kInLine)
                out.speedCap = std::min(
                    out.speedCap, std::abs(across) < kCarWidth ? n.speed - 1.0f : std::max(n.speed - 1.0f, kCreep));
            continue;
        }
        // In front and in the way: a gap kept until this car is beside it, and a way past.
        const bool inLine = std::abs(across) < kInLine;
        if (inLine) out.speedCap = std::min(out.speedCap, n.speed + std::max(n.ahead - kFollowGap, 0.0f) * 0.8f);
        if (!inLine && std::abs(n.lateral - racing) >= kPassGap - 0.3f) continue;
        const float closing = mySpeed - n.speed;
        const bool soon = n.ahead < 12.0f || (closing > 0 && n.ahead / closing < 2.0f + pace_.reaction * 3);
        if (soon && (!blocker || n.ahead < blocker->ahead)) blocker = &n;
    }
    if (beside || !blocker) {
        out.lane = std::clamp(out.lane, -half, half);
        return out;
    }
    // Past it on the side nearer where this car already is, if that way is clear; else behind it.
    const float left = blocker->lateral - kPassGap, right = blocker->lateral + kPassGap;
    const bool leftClear = clear(left), rightClear = clear(right);
    if (leftClear && rightClear)
        out.lane = std::abs(left - self.place.lateral) < std::abs(right - self.place.lateral) ? left : right;
    else if (leftClear) out.lane = left;
    else if (rightClear) out.lane = right;
    // Going round a slow or standing car needs a little way on to steer out from behind it, and a
    // car's length to do it in.
    if ((leftClear || rightClear) && blocker->ahead > kBeside + 1.0f) out.speedCap = std::max(out.speedCap, kCreep);
    out.lane = std::clamp(out.lane, -half, half);
    return out;
}

bool RivalDriver::needsSafetyNet(float width, const CarOnCircuit& self, float dt) {
    if (sinceProgress_ > kPutBackAfter) return true;
    upsideDown_ = transform().up().y < 0.3f ? upsideDown_ + dt : 0.0f;
    if (upsideDown_ > kUpsideDownFor) return true;
    if (!boundsLooked_) {
        boundsLooked_ = true;
        bounds_ = engine().findObjectOfType<WorldBounds>();
    }
    const bool outOfMap = bounds_ && !bounds_->inside(self.position);
    const bool off = std::abs(self.place.lateral) > width / 2 + kOffCircuit;
    offCircuit_ = off || outOfMap ? offCircuit_ + dt : 0.0f;
    return offCircuit_ > (outOfMap ? 0.5f : kOffFor);
}

void RivalDriver::putBack(const CircuitPath& path, std::span<const CarOnCircuit> cars, const CarOnCircuit& self) {
    // On the racing line where the car is, or a little further on when another car is there (one
    // standing in the way may be why it got stuck).
    float at = self.place.distance;
    for (int tries = 0; tries < 6; ++tries) {
        const Vec3 spot = path.racingPoint(at);
        const bool taken = std::any_of(cars.begin(), cars.end(), [&](const CarOnCircuit& o) {
            return o.car != self.car && glm::length(Vec2(o.position.x - spot.x, o.position.z - spot.z)) < 7.0f;
        });
        if (!taken) break;
        at += 8.0f;
    }
    placeCar(engine(), gameObject(), path.racingPoint(at) + Vec3(0, kPutBackLift, 0),
             lookRotation(path.direction(at), kUp));
    ++respawns;
    mode_ = Mode::Drive;
    shift_ = 0;
    sinceProgress_ = 0;
    upsideDown_ = 0;
    offCircuit_ = 0;
    markPending_ = true;
    nextBackOff_ = kBackOffAfter;
    log().info(gameObject().name + " back on the circuit");
}

void RivalDriver::watchProgress(const CarOnCircuit& self, float dt) {
    if (markPending_ || self.progress > progressMark_ + kGotOn) {
        markPending_ = false;
        progressMark_ = self.progress;
        sinceProgress_ = 0;
        nextBackOff_ = kBackOffAfter;
        return;
    }
    sinceProgress_ += dt;
    longestStuck = std::max(longestStuck, sinceProgress_);
    if (mode_ == Mode::Drive && sinceProgress_ >= nextBackOff_) {
        mode_ = Mode::Reverse;
        modeLeft_ = kReverseFor;
        nextBackOff_ = sinceProgress_ + kReverseFor + 1.5f;
    }
}

void RivalDriver::drive(const CircuitPath& path, std::span<const CarOnCircuit> cars, const CarOnCircuit& self,
                        Phase phase, float dt) {
    VehicleController* c = controller();
    if (!c || path.empty()) return;
    physics::VehicleInput in;
    const physics::RaycastVehicle* car = c->vehicle();
    if (phase == Phase::Hold || !car) {
        in.handbrake = 1;
        c->setDriveInput(in);
        // Off the line a reaction's time after the lights, as a driver would be.
        launchWait_ = pace_.reaction;
        markPending_ = true;
        return;
    }
    if (launchWait_ > 0) {
        launchWait_ -= dt;
        in.handbrake = 1;
        c->setDriveInput(in);
        return;
    }
    const physics::VehicleSettings& settings = car->settings();
    if (gripScale_ <= 0) gripScale_ = std::sqrt(std::max(settings.frictionSlip, 0.01f) / circuitGrip_);
    if (needsSafetyNet(path.width(self.place.distance), self, dt)) {
        putBack(path, cars, self);
        c->setDriveInput(in);
        return;
    }
    watchProgress(self, dt);

    const float forward = car->forwardSpeed();
    const float s = self.place.distance;
    const float reach = std::clamp(5.0f + 0.35f * std::abs(forward), 6.0f, 22.0f);
    const CircuitPath::Sample here = path.at(s), there = path.at(s + reach);
    const Traffic around = traffic(path, cars, self, here, there.line);
    const float lane = around.lane;
    // Across the track no faster than a driver would move over; a quicker one moves sooner.
    const float rate = kShiftRate * 0.3f / std::max(pace_.reaction, 0.05f) * dt;
    shift_ += std::clamp(lane - there.line - shift_, -rate, rate);
    const float half = std::max(there.width / 2 - kEdgeMargin, 0.0f);
    const float lateral = clampAbs(there.line + shift_, half);
    const Vec3 aim = there.centre + there.right * lateral;

    // Steer along the arc from the car to the aim point, as far as the lock allows at this speed.
    const Vec3 f = transform().forward();
    const Vec2 heading = glm::length(Vec2(f.x, f.z)) > 1e-4f ? glm::normalize(Vec2(f.x, f.z)) : Vec2(0, 1);
    const Vec2 to = Vec2(aim.x - self.position.x, aim.z - self.position.z);
    const float angle = std::atan2(heading.y * to.x - heading.x * to.y, glm::dot(heading, to));
    const float wheelbase = settings.wheelMounts[0].z - settings.wheelMounts[2].z;
    const float wheelAngle = std::atan(2.0f * wheelbase * std::sin(angle) / std::max(glm::length(to), 1.0f));
    const float share = settings.topSpeed > 0 ? std::clamp(std::abs(forward) / settings.topSpeed, 0.0f, 1.0f) : 0.0f;
    const float lock =
        glm::radians(settings.maxSteerAngle + (settings.highSpeedSteerAngle - settings.maxSteerAngle) * share);
    steer_ = lock > 1e-4f ? std::clamp(wheelAngle / lock, -1.0f, 1.0f) : 0.0f;

    float wanted = speedAhead(path, s, forward);
    // Off the racing line the way round is tighter.
    wanted *= 1.0f - std::min(0.3f, 0.03f * std::abs(shift_));
    wanted = std::min({wanted, around.speedCap, settings.topSpeed * 0.97f});
    if (phase == Phase::CoolDown) wanted = std::min(wanted, kCoolDownSpeed);
    targetSpeed_ = wanted;

    if (mode_ == Mode::Reverse) {
        modeLeft_ -= dt;
        if (modeLeft_ <= 0) mode_ = Mode::Drive;
        in.brake = 1;  // held at a stop, it reverses
        in.steer = -steer_;  // backing away turns the nose towards the aim
        c->setDriveInput(in);
        return;
    }
    in.steer = steer_;
    const float error = wanted - forward;
    if (error > 0) in.throttle = std::clamp(0.3f + 0.35f * error, 0.0f, 1.0f);
    // Braking near a stop would select reverse: below walking pace it just rolls.
    else if (error < -1.0f && forward > 1.5f) in.brake = std::clamp(-error * 0.3f, 0.15f, 1.0f);
    c->setDriveInput(in);
}

}  // namespace revline

using revline::RivalDriver;
REVLINE_COMPONENT(RivalDriver, field(&RivalDriver::skill, "skill").within(0, 1),
                  field(&RivalDriver::driverName, "driverName"), field(&RivalDriver::carName, "carName"),
                  field(&RivalDriver::lap, "lap"), field(&RivalDriver::position, "position"),
                  field(&RivalDriver::finished, "finished"), field(&RivalDriver::respawns, "respawns"),
                  field(&RivalDriver::longestStuck, "longestStuck"))
