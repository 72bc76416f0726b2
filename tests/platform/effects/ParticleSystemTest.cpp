/*
 * Plays particle systems inside a real Engine and checks how long they run, how many particles
 * they hold and how those particles move and fade. Most tests build a system with make, set its
 * fields, call Play and then step frames of 1/60 s, so expected counts follow from rate, duration
 * and lifetime. A one-shot system counts as playing until its last particles could have died,
 * while Stop ends that state at once.
 */
#include "platform/effects/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefsStore.h"

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Switches playOnAwake off before a frame can run, so the system stays idle until the test
    // calls Play.
    ParticleSystem* make(const std::string& name, float duration, float lifetime, bool loop = false) {
        GameObject* o = engine_.createObject(name);
        auto* ps = o->addComponent<ParticleSystem>();
        ps->duration = duration;
        ps->startLifetime = lifetime;
        ps->loop = loop;
        ps->playOnAwake = false;
        return ps;
    }
    // Frames until isPlaying turns false, at most `limit`.
    int framesUntilStopped(ParticleSystem& ps, int limit = 1000) {
        // The limit keeps a system that does not stop from hanging the test; the returned count
        // then fails the comparison instead.
        int n = 0;
        while (ps.isPlaying() && n < limit) {
            engine_.frame(kFrame);
            ++n;
        }
        return n;
    }
    Engine engine_{"", nullptr};
};

struct TimingCase {
    float duration, lifetime, timeScale;
    int frames;  // duration + lifetime of game time, in frames of 1/60 s real time
};

// Joins the fixture with the parameter interface, so the cases can use make and
// framesUntilStopped.
class ParticleTiming : public ParticleSystemTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ParticleTiming, PlaysForDurationPlusLifetimeOfGameTime) {
    const TimingCase c = GetParam();
    engine_.time().timeScale = c.timeScale;
    ParticleSystem* ps = make("Smoke", c.duration, c.lifetime);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(framesUntilStopped(*ps), c.frames);
    EXPECT_EQ(ps->particleCount(), 0) << "every particle has died";
}

// For example, 1.0 + 0.5 = 1.5 s takes 90 frames at normal speed. At a time scale of 0.3 it takes
// 1.5 / 0.3 = 5 s of real time, which is 300 frames.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleTiming,
                         ::testing::Values(TimingCase{1.0f, 0.5f, 1.0f, 90}, TimingCase{0.5f, 1.0f, 1.0f, 90},
                                           TimingCase{1.0f, 0.5f, 0.3f, 300}, TimingCase{0.2f, 0.1f, 1.0f, 18}));

// The 5 s lifetime outlasts the test, so no particle dies and the count equals the number emitted.
// Half a second at 30 per second gives 15 on top of the burst of 7; after 1.5 s it is 30, because
// emission ended at 1 s.
TEST_F(ParticleSystemTest, EmitsAtItsRateAndTheBurstAtPlay) {
    ParticleSystem* ps = make("Flame", 1.0f, 5.0f);
    ps->emissionRate = 30;
    ps->burst = 7;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 7);
    for (int i = 0; i < 30; ++i) engine_.frame(kFrame);
    EXPECT_EQ(ps->particleCount(), 7 + 15);
    for (int i = 0; i < 60; ++i) engine_.frame(kFrame);
    EXPECT_EQ(ps->particleCount(), 7 + 30) << "emission stops after the duration";
}

TEST_F(ParticleSystemTest, ALoopingSystemKeepsPlayingUntilStoppedThenItsParticlesDie) {
    ParticleSystem* ps = make("Exhaust", 0.5f, 0.4f, true);
    ps->Play();
    // 300 frames are 5 s, ten times the duration, so the system must have started over repeatedly.
    for (int i = 0; i < 300; ++i) engine_.frame(kFrame);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    // Stop ends playing and emission immediately but leaves living particles to age out: 30 frames
    // are 0.5 s, longer than their 0.4 s lifetime.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    for (int i = 0; i < 30; ++i) engine_.frame(kFrame);
    EXPECT_EQ(ps->particleCount(), 0);
}

// Avoids make, which turns playOnAwake off. The system starts with the first frame, not when the
// component is added.
TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenFirstActivated) {
    GameObject* o = engine_.createObject("Sparks");
    auto* ps = o->addComponent<ParticleSystem>();
    EXPECT_FALSE(ps->isPlaying());
    engine_.frame(kFrame);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesAgeRiseAlongUpFadeAndFallWithGravity) {
    ParticleSystem* ps = make("Smoke", 1.0f, 2.0f);
    ps->transform().setLocalPosition({0, 1, 0});
    ps->startSpeed = 2;
    ps->burst = 20;
    ps->emissionRate = 0;
    ps->color = {1, 1, 1, 1};
    ps->Play();
    for (int i = 0; i < 30; ++i) engine_.frame(kFrame);
    ASSERT_EQ(ps->particleCount(), 20);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.age, 0.5f, 1e-4f);
        EXPECT_GT(p.position.y, 1.0f + 0.8f) << "moving up, inside the cone";
        EXPECT_NEAR(p.color.a, 0.75f, 1e-3f);
        EXPECT_FLOAT_EQ(p.size, 0.3f);
    }
    ParticleSystem* heavy = make("Debris", 1.0f, 2.0f);
    heavy->burst = 1;
    heavy->emissionRate = 0;
    heavy->gravity = 1;
    heavy->Play();
    // One second is within the 2 s lifetime, so the single particle still exists when it is read
    // below.
    for (int i = 0; i < 60; ++i) engine_.frame(kFrame);
    EXPECT_LT(heavy->particles().at(0).position.y, -2.0f);
}

// Two separate engines must produce equal positions without any tolerance, so the spread of the
// particles has to be repeatable from one new engine to the next.
TEST_F(ParticleSystemTest, TheSameRunGivesTheSameParticles) {
    auto run = [] {
        Engine e{"", nullptr};
        auto* ps = e.createObject("Smoke")->addComponent<ParticleSystem>();
        ps->emissionRate = 40;
        ps->startSpeed = 3;
        for (int i = 0; i < 40; ++i) e.frame(kFrame);
        // The lambda returns a copy, which is needed because the engine that owns the particles is
        // destroyed on return.
        return ps->particles();
    };
    const auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    // Without this, two empty runs would pass the loop below unnoticed.
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
}

// Clear removes the particles but does not stop the system, the reverse of what Stop does.
TEST_F(ParticleSystemTest, ClearRemovesEveryParticle) {
    ParticleSystem* ps = make("Smoke", 1.0f, 1.0f);
    ps->burst = 5;
    ps->Play();
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
}

}  // namespace
}  // namespace revline
