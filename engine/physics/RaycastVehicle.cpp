#include "engine/physics/RaycastVehicle.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/physics/AutomaticGearbox.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/ExactRaycast.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace revline::physics {

using namespace detail;

namespace {

constexpr float kRadPerSecToRpm = 60.0f / (2.0f * 3.14159265358979f);
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Wheels stand on ground, not on walls: a surface steeper than 60 degrees (less of its normal
// upward than this) holds no wheel up, so a car driven at a rock face does not climb it.
constexpr float kSteepestGround = 0.5f;
// A wall's push acts well above a car's low centre of mass, and the tyres hold the car's foot
// against it: it would tip onto its nose or its side, or stick, and thrown off it sideways it would
// trip over its tyres. While the body touches a steep surface, and for kKnockTime seconds after,
// pushes turn it about the vertical at full strength but pitch and roll it this much less, it tips
// further from upright no faster than kTipRate (rad/s; righting itself is free), and its tyres
// grip this share of their usual sideways, so it slews round and slides along.
constexpr float kTipShare = 0.15f;
constexpr float kTipRate = 0.15f;
constexpr float kScrapingGrip = 0.3f;
constexpr float kKnockTime = 0.6f;

// Wheels stand on solid things only: not on triggers and not on their own chassis. The things
// under all four wheels are gathered once a step, at the first wheel's ray.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btDbvtBroadphase& broadphase, const btCollisionObject* chassis)
        : broadphase_(broadphase), chassis_(chassis) {}

    // The vehicle's constructor needs the raycaster, so this back pointer can only be filled in
    // afterwards; until then gatherAround() boxes just the ray itself.
    void setVehicle(const btRaycastVehicle* vehicle) { vehicle_ = vehicle; }
    // Must run before each step: bodies move between steps, so candidates gathered earlier may no
    // longer be the ones under the wheels.
    void newStep() { nearby_.forget(); }

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        if (!nearby_.covers(from, to)) gatherAround(from, to);
        const RayResult hit = nearby_.castRay(from, to);
        if (!hit.hit() || hit.normal.y() < kSteepestGround) return nullptr;
        auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(hit.object));
        if (!body) return nullptr;
        result.m_hitPointInWorld = from.lerp(to, hit.fraction);
        result.m_hitNormalInWorld = hit.normal;
        result.m_distFraction = hit.fraction;
        return body;
    }

private:
    // The box holding this ray and every wheel's ray as the vehicle stands now.
    void gatherAround(const btVector3& from, const btVector3& to) {
        btVector3 lo = from, hi = from;
        const auto take = [&](const btVector3& p) {
            lo.setMin(p);
            hi.setMax(p);
        };
        take(to);
        if (vehicle_) {
            for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
                const btWheelInfo& w = vehicle_->getWheelInfo(i);
                const btVector3& start = w.m_raycastInfo.m_hardPointWS;
                take(start);
                take(start + w.m_raycastInfo.m_wheelDirectionWS * (w.getSuspensionRestLength() + w.m_wheelsRadius));
            }
        }
        nearby_.gather(broadphase_, lo, hi,
                       [this](const btCollisionObject& obj) { return &obj != chassis_ && obj.hasContactResponse(); });
    }

    btDbvtBroadphase& broadphase_;
    const btCollisionObject* chassis_;
    const btRaycastVehicle* vehicle_ = nullptr;
    NearbyObjects nearby_;
};

// Wheels 0 and 1 are the front pair, 2 and 3 the rear. With rear drive, wheel 2 gives true and
// wheel 1 false.
bool drivenWheel(DriveWheels drive, int wheel) {
    const bool front = wheel < 2;
    return drive == DriveWheels::All || (front ? drive == DriveWheels::Front : drive == DriveWheels::Rear);
}

}  // namespace

struct RaycastVehicle::Impl final : StepHook {
    Impl(PhysicsWorld& w, const VehicleSettings& s) : world(&w), worldImpl(&w.impl()), settings(s), gearbox(settings) {}

    PhysicsWorld* world;
    PhysicsWorldImpl* worldImpl;
    VehicleSettings settings;
    AutomaticGearbox gearbox;
    PhysicsHandle chassis;
    btRigidBody* body = nullptr;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    VehicleInput input;
    bool enabled = true;
    bool ownsChassis = true;
    float torqueMultiplier = 1.0f;
    float rpm = 0.0f;
    bool gravityHeld = false;  // this step's gravity taken back before it, to hand out after
    float knocked = 0.0f;  // seconds of being handled as against a wall still to come
    int gearChanges = 0;
    GearChanged onGearChanged;
    std::array<bool, 4> grounded{};
    // The wheels' poses are worked out for a reader (Bullet works its own out at the next step).
    bool wheelPosesStale = false;

    void build(glm::vec3 position, glm::quat rotation, std::uint64_t userId);
    void adopt(PhysicsHandle handle);
    void attach();
    bool dynamicChassis() const { return body && !body->isStaticOrKinematicObject(); }
    void applyTuning();
    float forwardSpeed() const;
    float rpmAt(float forward) const;
    void beforeStep(float dt) override;
    void afterStep(float dt) override;
    bool againstWall() const;
    void limitTipping();
    void detach() override;
    void release();
};

void RaycastVehicle::Impl::build(glm::vec3 position, glm::quat rotation, std::uint64_t userId) {
    BodyDesc desc;
    desc.type = BodyType::Dynamic;
    // The box sits in a compound so that it can be shifted by chassisLift while the body's origin,
    // from which the wheel mounts are measured, stays put.
    desc.shape = ShapeDesc::compound(
        {ChildShape{ShapeDesc::box(settings.chassisHalfExtents), glm::vec3(0.0f, settings.chassisLift, 0.0f)}});
    desc.mass = settings.mass;
    desc.position = position;
    desc.rotation = rotation;
    desc.angularDrag = 0.0f;
    desc.friction = 0.5f;
    desc.userId = userId;
    chassis = world->createBody(desc);
    ownsChassis = true;
    attach();
}

// A handle without a rigid body leaves the car detached from the start, with attached() false.
// Otherwise the body's real mass must be stored before attach(), since applyTuning() derives the
// suspension force limit from it.
void RaycastVehicle::Impl::adopt(PhysicsHandle handle) {
    chassis = handle;
    ownsChassis = false;
    if (!worldImpl->rigidBody(handle)) {
        detach();
        return;
    }
    settings.mass = world->mass(handle);
    attach();
}

// Shared by both ways of construction. The order matters: raycaster, then vehicle, then wheels,
// then tuning, and only then registration with the world.
void RaycastVehicle::Impl::attach() {
    body = worldImpl->rigidBody(chassis);

    raycaster = std::make_unique<WheelRaycaster>(worldImpl->broadphase, body);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle = std::make_unique<btRaycastVehicle>(tuning, body, raycaster.get());
    raycaster->setVehicle(vehicle.get());
    // Axis indices for right, up and forward: X, Y and Z.
    vehicle->setCoordinateSystem(0, 1, 2);
    for (int i = 0; i < 4; ++i) {
        // Axle toward -X so that the rolling direction comes out as +Z.
        vehicle->addWheel(toBt(settings.wheelMounts[std::size_t(i)]), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                          settings.suspensionRestLength, settings.wheelRadius, tuning, i < 2);
    }
    applyTuning();
    // The world keeps only a raw pointer to this action, so release() has to remove it before the
    // vehicle is destroyed.
    worldImpl->world.addAction(vehicle.get());
    worldImpl->attachHook(chassis, this);
    vehicle->resetSuspension();
    // Gives wheel() usable poses before the first step has run.
    for (int i = 0; i < vehicle->getNumWheels(); ++i) vehicle->updateWheelTransform(i, false);
    rpm = settings.idleRpm;
}

// Copies the tunable values into each Bullet wheel. Runs when attaching and again from
// setSettings(), since Bullet keeps its own copy per wheel.
void RaycastVehicle::Impl::applyTuning() {
    if (!vehicle) return;
    for (int i = 0; i < vehicle->getNumWheels(); ++i) {
        btWheelInfo& w = vehicle->getWheelInfo(i);
        w.m_suspensionStiffness = settings.suspensionStiffness;
        w.m_wheelsDampingCompression = settings.dampingCompression;
        w.m_wheelsDampingRelaxation = settings.dampingRelaxation;
        w.m_frictionSlip = settings.frictionSlip;
        w.m_rollInfluence = settings.rollInfluence;
        // Bullet wants centimetres here: 0.3 m becomes 30.
        w.m_maxSuspensionTravelCm = settings.maxSuspensionTravel * 100.0f;
        // Lets one wheel carry up to four times the car's weight, so hard landings are not cut
        // short: 1200 kg gives 47088 N.
        w.m_maxSuspensionForce = settings.mass * 9.81f * 4.0f;
        w.m_wheelsRadius = settings.wheelRadius;
        w.m_suspensionRestLength1 = settings.suspensionRestLength;
    }
}

float RaycastVehicle::Impl::forwardSpeed() const {
    if (!body) return 0.0f;
    // The third basis column is the chassis's local +Z in world space.
    const btVector3 forward = body->getWorldTransform().getBasis().getColumn(2);
    return forward.dot(body->getLinearVelocity());
}

// Engine speed follows from road speed through the gearing, with no clutch or wheel slip. At 20
// m/s on 0.5 m wheels the wheel turns at about 382 rpm; with ratio 2 and final drive 4 the engine
// shows about 3056.
float RaycastVehicle::Impl::rpmAt(float forward) const {
    const float wheelRpm = std::abs(forward) / std::max(settings.wheelRadius, 0.01f) * kRadPerSecToRpm;
    const float engine = wheelRpm * std::abs(gearbox.ratio()) * settings.finalDrive;
    // A standing car reads as idling. The upper bound is never below idle, because std::clamp
    // requires ordered limits.
    return std::clamp(engine, settings.idleRpm, std::max(settings.maxRpm, settings.idleRpm));
}

void RaycastVehicle::Impl::beforeStep(float dt) {
    if (!vehicle) return;
    raycaster->newStep();
    const float forward = forwardSpeed();
    const float throttle = std::clamp(input.throttle, 0.0f, 1.0f);
    const float brake = std::clamp(input.brake, 0.0f, 1.0f);
    const float handbrake = std::clamp(input.handbrake, 0.0f, 1.0f);
    const float steer = std::clamp(input.steer, -1.0f, 1.0f);
    const bool scraping = dynamicChassis() && knocked > 0.0f;
    if (dynamicChassis())
        body->setAngularFactor(scraping ? btVector3(kTipShare, 1.0f, kTipShare) : btVector3(1.0f, 1.0f, 1.0f));
    // A car asleep on its roof or parked off its wheels is woken by the driver.
    if (enabled && (throttle > 0.0f || brake > 0.0f || handbrake > 0.0f || steer != 0.0f)) body->activate(true);

    if (enabled) {
        const int from = gearbox.gear();
        if (gearbox.update({throttle, brake, steer, handbrake}, forward, rpm, dt)) {
            ++gearChanges;
            if (onGearChanged) onGearChanged(from, gearbox.gear());
        }
    }
    rpm = rpmAt(forward);

    float drive = 0.0f;  // signed share of full drive, + pushes along +Z
    float braking = 0.0f;
    if (enabled) {
        if (gearbox.gear() >= 0) {
            if (brake > 0.0f) braking = brake;
            else drive = throttle;
            if (forward >= settings.topSpeed) drive = 0.0f;
        } else {
            if (forward > settings.reverseEngageSpeed) braking = brake;
            else drive = -brake;
            if (throttle > 0.0f) {
                braking = std::max(braking, throttle);
                drive = 0.0f;
            }
            if (-forward >= settings.reverseTopSpeed) drive = 0.0f;
        }
        if (rpm >= settings.maxRpm) drive = 0.0f;
    }

    const float torque = settings.maxEngineTorque * settings.torqueCurve.factorAt(rpm) * torqueMultiplier;
    const float wheelForce =
        torque * std::abs(gearbox.ratio()) * settings.finalDrive / std::max(settings.wheelRadius, 0.01f);
    int driven = 0;
    for (int i = 0; i < 4; ++i) driven += drivenWheel(settings.drive, i) ? 1 : 0;
    const float radius = std::max(settings.wheelRadius, 0.01f);

    for (int i = 0; i < vehicle->getNumWheels(); ++i) {
        const bool rear = i >= 2;
        const bool handbraked = rear && handbrake > 0.0f && enabled;
        float force = drivenWheel(settings.drive, i) && driven > 0 ? drive * wheelForce / float(driven) : 0.0f;
        if (handbraked) force = 0.0f;
        // Bullet's brake is the largest rolling impulse per step, used only on unpowered wheels.
        float brakeImpulse = braking * settings.brakeTorque / radius * dt;
        if (handbraked) brakeImpulse = std::max(brakeImpulse, handbrake * settings.handbrakeTorque / radius * dt);
        if (force == 0.0f && brakeImpulse == 0.0f && enabled) brakeImpulse = settings.engineBraking * 0.25f * dt;
        vehicle->applyEngineForce(force, i);
        vehicle->setBrake(brakeImpulse, i);
        btWheelInfo& w = vehicle->getWheelInfo(i);
        w.m_frictionSlip =
            handbraked ? settings.frictionSlip + (settings.handbrakeFrictionSlip - settings.frictionSlip) * handbrake
                       : settings.frictionSlip;
        if (scraping) w.m_frictionSlip *= kScrapingGrip;
    }

    const float speedShare =
        settings.topSpeed > 0.0f ? std::clamp(std::abs(forward) / settings.topSpeed, 0.0f, 1.0f) : 0.0f;
    const float lock = settings.maxSteerAngle + (settings.highSpeedSteerAngle - settings.maxSteerAngle) * speedShare;
    const float angle = enabled ? steer * lock * kDegToRad : 0.0f;
    vehicle->setSteeringValue(angle, 0);
    vehicle->setSteeringValue(angle, 1);

    const btVector3 v = body->getLinearVelocity();
    body->applyCentralForce(-v * v.length() * settings.dragCoefficient);
    // Bullet runs vehicles after integrating, so the springs' push lands after gravity's pull and
    // a car at rest would read as rising. Gravity for the coming step is taken back here and
    // handed out after it instead; the motion is the same, the reported velocity is honest.
    gravityHeld = dynamicChassis() && body->isActive();
    if (gravityHeld) body->setLinearVelocity(v - body->getGravity() * dt);
}

void RaycastVehicle::Impl::afterStep(float dt) {
    if (!vehicle) return;
    // A chassis that fell asleep in the step was stopped by it.
    if (gravityHeld && body->isActive()) body->setLinearVelocity(body->getLinearVelocity() + body->getGravity() * dt);
    gravityHeld = false;
    const btVector3 forwardAxis = body->getWorldTransform().getBasis().getColumn(2);
    const float forward = forwardAxis.dot(body->getLinearVelocity());
    float excess = 0.0f;
    if (gearbox.gear() >= 0 && forward > settings.topSpeed) excess = forward - settings.topSpeed;
    if (gearbox.gear() < 0 && forward < -settings.reverseTopSpeed) excess = forward + settings.reverseTopSpeed;
    if (excess != 0.0f && dynamicChassis()) body->setLinearVelocity(body->getLinearVelocity() - forwardAxis * excess);
    if (dynamicChassis() && againstWall()) knocked = kKnockTime;
    else knocked = std::max(knocked - dt, 0.0f);
    if (dynamicChassis() && knocked > 0.0f) limitTipping();
    rpm = rpmAt(forwardSpeed());
    // Refreshing the wheel transforms clears Bullet's contact flags, so keep them first.
    for (int i = 0; i < vehicle->getNumWheels(); ++i)
        grounded[std::size_t(i)] = vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
    wheelPosesStale = true;
}

// Whether the body touches something solid on a surface steeper than ground can be.
bool RaycastVehicle::Impl::againstWall() const {
    const btCollisionDispatcher& dispatcher = worldImpl->dispatcher;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (manifold->getBody0() != body && manifold->getBody1() != body) continue;
        const btCollisionObject* other = manifold->getBody0() == body ? manifold->getBody1() : manifold->getBody0();
        if (!other->hasContactResponse()) continue;
        for (int c = 0; c < manifold->getNumContacts(); ++c) {
            const btManifoldPoint& pt = manifold->getContactPoint(c);
            if (pt.getDistance() <= 0.01f && std::abs(pt.m_normalWorldOnB.y()) < kSteepestGround) return true;
        }
    }
    return false;
}

void RaycastVehicle::Impl::limitTipping() {
    const btVector3 up = body->getWorldTransform().getBasis().getColumn(1);
    btVector3 righting = up.cross(btVector3(0, 1, 0));  // turning about this brings the car upright
    if (righting.length2() < 1e-8f) return;  // upright or upside down: no way is further
    righting.normalize();
    btVector3 w = body->getAngularVelocity();
    const float toward = w.dot(righting);
    if (toward < -kTipRate) w += righting * (-kTipRate - toward);
    body->setAngularVelocity(w);
}

// Shared by detach() and the destructor. The action leaves the world before the vehicle dies, and
// the vehicle goes before the raycaster it points to.
void RaycastVehicle::Impl::release() {
    if (vehicle && worldImpl) worldImpl->world.removeAction(vehicle.get());
    vehicle.reset();
    raycaster.reset();
    body = nullptr;
}

// Clearing worldImpl afterwards makes the destructor return at once instead of reaching into a
// world or body that is gone.
void RaycastVehicle::Impl::detach() {
    release();
    world = nullptr;
    worldImpl = nullptr;
}

// ---------------------------------------------------------------------------------------------

RaycastVehicle::RaycastVehicle(PhysicsWorld& world, const VehicleSettings& settings, glm::vec3 position,
                               glm::quat rotation, std::uint64_t userId)
    : impl_(std::make_unique<Impl>(world, settings)) {
    impl_->build(position, rotation, userId);
}

RaycastVehicle::RaycastVehicle(PhysicsWorld& world, PhysicsHandle chassis, const VehicleSettings& settings)
    : impl_(std::make_unique<Impl>(world, settings)) {
    impl_->adopt(chassis);
}

RaycastVehicle::~RaycastVehicle() {
    if (!impl_->worldImpl) return;
    // The hook goes first so the world can no longer call into an Impl being taken apart, and the
    // chassis goes last because the vehicle refers to it.
    impl_->worldImpl->detachHook(impl_.get());
    impl_->release();
    if (impl_->ownsChassis) impl_->world->destroy(impl_->chassis);
}

void RaycastVehicle::setInput(const VehicleInput& input) { impl_->input = input; }
const VehicleInput& RaycastVehicle::input() const { return impl_->input; }
void RaycastVehicle::setEnabled(bool on) { impl_->enabled = on; }
bool RaycastVehicle::enabled() const { return impl_->enabled; }

// The pose is set before the wheel transforms are refreshed, since they are computed from the
// chassis. Input, the enabled flag and the gear change count are kept, and no gear callback is
// made here.
void RaycastVehicle::reset(glm::vec3 position, glm::quat rotation) {
    if (!impl_->vehicle) return;
    impl_->world->setPose(impl_->chassis, position, rotation);
    impl_->world->setLinearVelocity(impl_->chassis, glm::vec3(0.0f));
    impl_->world->setAngularVelocity(impl_->chassis, glm::vec3(0.0f));
    impl_->gearbox.reset();
    impl_->grounded = {};
    impl_->vehicle->resetSuspension();
    for (int i = 0; i < impl_->vehicle->getNumWheels(); ++i) impl_->vehicle->updateWheelTransform(i, false);
    impl_->rpm = impl_->settings.idleRpm;
}

PhysicsHandle RaycastVehicle::chassis() const { return impl_->chassis; }
bool RaycastVehicle::attached() const { return impl_->vehicle != nullptr; }
const VehicleSettings& RaycastVehicle::settings() const { return impl_->settings; }

void RaycastVehicle::setSettings(const VehicleSettings& settings) {
    const VehicleSettings old = impl_->settings;
    impl_->settings = settings;
    // The body and the wheel mounts stay as built.
    impl_->settings.mass = old.mass;
    impl_->settings.chassisHalfExtents = old.chassisHalfExtents;
    impl_->settings.chassisLift = old.chassisLift;
    impl_->settings.wheelMounts = old.wheelMounts;
    impl_->applyTuning();
}

// Negative values become zero in these setters. None needs applyTuning(), because beforeStep()
// reads the settings afresh.
void RaycastVehicle::setTopSpeed(float v) { impl_->settings.topSpeed = std::max(v, 0.0f); }
void RaycastVehicle::setMaxEngineTorque(float t) { impl_->settings.maxEngineTorque = std::max(t, 0.0f); }
void RaycastVehicle::setBrakeTorque(float t) { impl_->settings.brakeTorque = std::max(t, 0.0f); }
void RaycastVehicle::setTorqueMultiplier(float f) { impl_->torqueMultiplier = std::max(f, 0.0f); }
float RaycastVehicle::torqueMultiplier() const { return impl_->torqueMultiplier; }

float RaycastVehicle::speed() const { return impl_->body ? impl_->body->getLinearVelocity().length() : 0.0f; }
float RaycastVehicle::forwardSpeed() const { return impl_->forwardSpeed(); }
float RaycastVehicle::rpm() const { return impl_->rpm; }

float RaycastVehicle::normalizedRevs() const {
    // With idle 1000 and limit 7000, 4000 rpm gives 0.5. An empty or inverted range gives 0
    // instead of dividing by zero.
    const float span = impl_->settings.maxRpm - impl_->settings.idleRpm;
    return span > 0.0f ? std::clamp((impl_->rpm - impl_->settings.idleRpm) / span, 0.0f, 1.0f) : 0.0f;
}

int RaycastVehicle::gear() const { return impl_->gearbox.gear(); }
int RaycastVehicle::gearChangeCount() const { return impl_->gearChanges; }
void RaycastVehicle::setGearChangedCallback(GearChanged callback) { impl_->onGearChanged = std::move(callback); }

std::size_t RaycastVehicle::wheelCount() const {
    return impl_->vehicle ? std::size_t(impl_->vehicle->getNumWheels()) : 0;
}

float RaycastVehicle::steerAngle(std::size_t index) const {
    if (!impl_->vehicle || index >= wheelCount()) return 0.0f;
    return impl_->vehicle->getWheelInfo(int(index)).m_steering;
}

WheelState RaycastVehicle::wheel(std::size_t index) const {
    WheelState out;
    if (!impl_->vehicle || index >= wheelCount()) return out;
    if (impl_->wheelPosesStale) {
        for (int i = 0; i < impl_->vehicle->getNumWheels(); ++i) impl_->vehicle->updateWheelTransform(i, false);
        impl_->wheelPosesStale = false;
    }
    const btWheelInfo& w = impl_->vehicle->getWheelInfo(int(index));
    const glm::quat chassisRot = toGlm(impl_->body->getWorldTransform().getRotation());
    out.position = toGlm(w.m_worldTransform.getOrigin());
    out.steerAngle = w.m_steering;
    out.spin = w.m_rotation;
    out.rotation = chassisRot * glm::angleAxis(w.m_steering, glm::vec3(0, 1, 0)) *
                   glm::angleAxis(w.m_rotation, glm::vec3(1, 0, 0));
    out.suspensionLength = w.m_raycastInfo.m_suspensionLength;
    out.grounded = impl_->grounded[index];
    out.skidding = w.m_skidInfo < 1.0f;
    return out;
}

}  // namespace revline::physics
