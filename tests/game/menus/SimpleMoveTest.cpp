/*
 * Runs a walking character through a real engine and checks how far it moves, how far it turns and
 * which clip plays. Walker builds the object, presses keys and steps frames of 0.02 s, so 50
 * frames make one second. The parameterised cases hold one key set for that second and compare the
 * end with the start. Two further tests follow the fade back to idle and a walker with no
 * Animation.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <set>
#include <string>

#include "game/menus/SimpleMove.h"
#include "platform/effects/Animation.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace revline {
namespace {

// A walker facing along world +X (yaw 90), with the two clips the component expects.
struct Walker {
    test::TempContent content;
    std::unique_ptr<Engine> engine = test::makeEngine(content);
    GameObject* body = nullptr;
    Animation* animation = nullptr;

    explicit Walker(bool withAnimation = true) {
        body = engine->createObject("Walker");
        body->transform().setPosition({1, 0, 2});
        body->transform().setRotation(quatFromEuler({0, 90, 0}));
        if (withAnimation) {
            animation = body->addComponent<Animation>();
            for (const char* name : {"Idle", "Walking"}) {
                AnimationClip clip;
                clip.name = name;
                animation->clips.push_back(clip);
            }
        }
        body->addComponent<SimpleMove>();
        engine->frame(0.02f);
    }
    // Sets the four keys on each call, so a key left out of the set is released; hold({}, n) lets
    // go of everything and runs n frames.
    void hold(const std::set<std::string>& keys, int frames) {
        for (const char* k : {"w", "s", "a", "d"}) engine->input().setKey(k, keys.count(k) > 0);
        for (int i = 0; i < frames; ++i) engine->frame(0.02f);
    }
    float yaw() const {
        // atan2(x, z) gives 0 along +Z and 90 along +X, the starting heading. The cases end
        // between 40 and 140, well away from the wrap at 180.
        const Vec3 f = body->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

struct Keys {
    const char* name;
    std::set<std::string> held;
    float ahead;  // units moved along the starting forward axis in one second
    float turn;  // degrees of yaw in one second
    const char* clip;
};

class SimpleMoveKeys : public ::testing::TestWithParam<Keys> {};

TEST_P(SimpleMoveKeys, MovesTurnsAndPicksTheClip) {
    const Keys& k = GetParam();
    Walker w;
    const Vec3 start = w.body->transform().position();
    w.hold(k.held, 50);
    const Vec3 moved = w.body->transform().position() - start;
    // A turning walker follows a curve, so its displacement is not compared; forward_left
    // therefore lists 0 ahead although it walks.
    if (k.turn == 0) {
        EXPECT_NEAR(moved.x, k.ahead, 1e-3);
        EXPECT_NEAR(moved.z, 0, 1e-3);
    }
    EXPECT_NEAR(moved.y, 0, 1e-4);
    EXPECT_NEAR(w.yaw(), 90 + k.turn, 1e-2);
    EXPECT_EQ(w.animation->currentClip(), k.clip);
}

// Opposite keys cancel: w with s stays in place yet still plays Walking, and a with d keeps both
// the heading and Idle.
INSTANTIATE_TEST_SUITE_P(Cases, SimpleMoveKeys,
                         ::testing::Values(Keys{"none", {}, 0, 0, "Idle"}, Keys{"forward", {"w"}, 1, 0, "Walking"},
                                           Keys{"backward", {"s"}, -1, 0, "Walking"},
                                           Keys{"both_ways", {"w", "s"}, 0, 0, "Walking"},
                                           Keys{"left", {"a"}, 0, -50, "Idle"}, Keys{"right", {"d"}, 0, 50, "Idle"},
                                           Keys{"left_and_right", {"a", "d"}, 0, 0, "Idle"},
                                           Keys{"forward_left", {"w", "a"}, 0, -50, "Walking"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimpleMove, WalkingFadesBackToIdleOverThreeTenths) {
    Walker w;
    w.hold({"w"}, 25);
    EXPECT_TRUE(w.animation->isPlaying("Walking"));
    EXPECT_FALSE(w.animation->isPlaying("Idle"));
    // The animation runs before the walker in a frame, so the fade shows from the next frame on.
    w.hold({}, 6);  // 0.1 s into the fade: both clips play
    EXPECT_EQ(w.animation->currentClip(), "Idle");
    EXPECT_TRUE(w.animation->isPlaying("Walking"));
    // Six frames less the one that starts the fade are five steps of 0.02 s: 0.1 s of 0.3 s, a
    // third.
    EXPECT_NEAR(w.animation->weight("Idle"), 1.0f / 3, 0.01f);
    w.hold({}, 9);  // 0.28 s: not quite done
    EXPECT_TRUE(w.animation->isPlaying("Walking"));
    // Now 17 frames less one, 0.32 s, which is past the end of the fade.
    w.hold({}, 2);
    EXPECT_FALSE(w.animation->isPlaying("Walking"));
    EXPECT_NEAR(w.animation->weight("Idle"), 1, 1e-4);
}

TEST(SimpleMove, WalksWithoutAnAnimation) {
    Walker w(false);
    w.hold({"w"}, 50);
    // From x = 1, one second at one unit per second ends at 2.
    EXPECT_NEAR(w.body->transform().position().x, 2, 1e-3);
}

}  // namespace
}  // namespace revline
