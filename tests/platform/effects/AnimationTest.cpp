/*
 * Runs an Animation component on a small walker through real engine frames and checks clip
 * selection, cross-fade weights and the movement of the animated parts. Calls such as Play and
 * CrossFade choose the clip, and the frames that follow advance the fade and move the children.
 * Expected values come from counting frames of 1/60 s, scaled by the engine's time scale.
 */
#include "platform/effects/Animation.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefsStore.h"

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The clips name their parts, Body and LegL, which are children of the object that carries the
// Animation.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        walker_ = engine_.createObject("Walker");
        body_ = engine_.createObject("Body", &walker_->transform());
        engine_.createObject("LegL", &walker_->transform());
        anim_ = walker_->addComponent<Animation>();
        // Order matters: the first entry, Idle, is the one that starts by itself, and later tests
        // reach Walking as clips[1].
        anim_->clips = {AnimationClip{"Idle", 2, true, 0.02f, 0.5f, 0, {"Body"}},
                        AnimationClip{"Walking", 1, true, 0.1f, 2, 30, {"Body", "LegL"}}};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(kFrame);
    }
    Engine engine_{"", nullptr};
    GameObject* walker_ = nullptr;
    GameObject* body_ = nullptr;
    Animation* anim_ = nullptr;
};

TEST_F(AnimationTest, PlaysTheFirstClipAutomatically) {
    frames(1);
    EXPECT_TRUE(anim_->isPlaying("Idle"));
    EXPECT_EQ(anim_->currentClip(), "Idle");
    EXPECT_FLOAT_EQ(anim_->weight("Idle"), 1.0f);
    EXPECT_FALSE(anim_->isPlaying("Walking"));
}

// The weights keep a sum of 1 during the fade. After 18 frames, 0.3 s, the new clip has the full
// weight and the old one no longer counts as playing.
TEST_F(AnimationTest, CrossFadeMovesTheWeightsOverTheFadeAndStopsTheOthers) {
    frames(1);
    anim_->CrossFade("Walking");
    EXPECT_EQ(anim_->currentClip(), "Walking");
    EXPECT_TRUE(anim_->isPlaying("Walking"));
    frames(9);  // 0.15 s of a 0.3 s fade
    EXPECT_NEAR(anim_->weight("Walking"), 0.5f, 0.02f);
    EXPECT_NEAR(anim_->weight("Idle"), 0.5f, 0.02f);
    EXPECT_NEAR(anim_->weight("Walking") + anim_->weight("Idle"), 1.0f, 1e-4f);
    frames(9);
    EXPECT_FLOAT_EQ(anim_->weight("Walking"), 1.0f);
    EXPECT_FLOAT_EQ(anim_->weight("Idle"), 0.0f);
    EXPECT_FALSE(anim_->isPlaying("Idle"));
}

// Game code may ask for the same clip each frame. If a repeated call restarted the fade, the
// weight would stay near its first step; 20 frames are 0.33 s, enough for a single 0.3 s fade.
TEST_F(AnimationTest, CrossFadingEveryFrameToTheSameClipStillCompletes) {
    frames(1);
    for (int i = 0; i < 20; ++i) {
        anim_->CrossFade("Walking");
        frames(1);
    }
    EXPECT_FLOAT_EQ(anim_->weight("Walking"), 1.0f);
    EXPECT_FALSE(anim_->isPlaying("Idle"));
}

TEST_F(AnimationTest, FadesSlowWithTheTimeScale) {
    engine_.time().timeScale = 0.3f;
    frames(1);
    anim_->CrossFade("Walking");
    // 30 frames of 1/60 s at a scale of 0.3 make 0.15 s, half of the fade.
    frames(30);  // 0.15 s of game time
    EXPECT_NEAR(anim_->weight("Walking"), 0.5f, 0.02f);
}

// No frame is run here, so Play has to set the weights at once. A request for an unknown clip
// leaves the current one playing, and repeating it adds no second warning.
TEST_F(AnimationTest, PlayIsImmediateAndAnUnknownClipWarnsOnce) {
    anim_->Play("Walking");
    EXPECT_FLOAT_EQ(anim_->weight("Walking"), 1.0f);
    EXPECT_FALSE(anim_->isPlaying("Idle"));
    anim_->CrossFade("Running");
    anim_->CrossFade("Running");
    EXPECT_EQ(anim_->currentClip(), "Walking");
    int warnings = 0;
    for (auto& l : engine_.log().lines())
        warnings += l.level == LogLevel::Warning && l.text == "animation clip \"Running\" not found on \"Walker\"";
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimationTest, MovesThePartsVisiblyAndPutsThemBackWhenStopped) {
    // Set before playback, so it is the resting pose: the movement is added to this height and
    // Stop has to return to it.
    body_->transform().setLocalPosition({0, 1, 0});
    anim_->Play("Walking");
    frames(7);  // about a quarter cycle at 2 cycles per second
    EXPECT_GT(body_->transform().localPosition().y, 1.05f);
    anim_->Stop();
    frames(1);
    EXPECT_NEAR(body_->transform().localPosition().y, 1.0f, 1e-5f);
}

// The 0.5 s length is 30 frames. Checking after 29 and 31 avoids the frame where float rounding
// would decide the outcome.
TEST_F(AnimationTest, ANonLoopingClipStopsAtItsEnd) {
    anim_->clips[1].loop = false;
    anim_->clips[1].length = 0.5f;
    anim_->Play("Walking");
    frames(29);
    EXPECT_TRUE(anim_->isPlaying("Walking"));
    frames(2);
    EXPECT_FALSE(anim_->isPlaying("Walking"));
}

}  // namespace
}  // namespace revline
