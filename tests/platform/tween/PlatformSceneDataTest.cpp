// The platform components as scene data writes them: a menu panel sliding along a named path, a
// walking character, a smoke puff.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/effects/Animation.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"
#include "tests/SceneLoading.h"

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Every test starts from a fresh engine with the "MenuSlides" scene loaded and one frame already
// run.
class PlatformSceneDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.loadCatalogue();
        test::loadScene(engine_, "MenuSlides");
        engine_.frame(kFrame);
    }
    Engine engine_{REVLINE_SOURCE_DIR "/tests/fixtures/platform", PrefsStore::open(":memory:")};
};

TEST_F(PlatformSceneDataTest, APanelSlidesInAndBackOutAlongNamedPaths) {
    GameObject* options = engine_.findPath("Canvas/Options");
    ASSERT_NE(options, nullptr);
    // Asserted first, so a missing path object fails here and not later as a panel that did not
    // arrive.
    ASSERT_NE(engine_.findPath("Paths/Center_Trans")->getComponent<TweenPath>(), nullptr);
    // 0.1 seconds is six frames at 60 per second, so the panel must be at the end of the path when
    // the loop finishes.
    moveAlongPath(*options, "Center_Trans", "linear", 0.1f);
    for (int i = 0; i < 6; ++i) engine_.frame(kFrame);
    EXPECT_EQ(options->transform().localPosition(), Vec3(0, 0, 0));
    // Starts where the first slide ended and carries the panel out to (0, 900, 0), again in six
    // frames.
    moveAlongPath(*options, "Center_Trans_R", "linear", 0.1f);
    for (int i = 0; i < 6; ++i) engine_.frame(kFrame);
    EXPECT_EQ(options->transform().localPosition(), Vec3(0, 900, 0));
    // Any warning logged since the engine was created fails the test and prints its text.
    for (auto& l : engine_.log().lines()) EXPECT_NE(l.level, LogLevel::Warning) << l.text;
}

TEST_F(PlatformSceneDataTest, TheWalkerIdlesThenWalks) {
    auto* anim = engine_.findPath("Walker")->getComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(anim->clips.size(), 2u);
    EXPECT_EQ(anim->clips[1].parts, (std::vector<std::string>{"Body", "LegL", "LegR"}));
    EXPECT_EQ(anim->currentClip(), "Idle");
    anim->CrossFade("Walking");
    // Twenty frames are a third of a second, by which time the fade must be over: "Walking" has
    // full weight and "Idle" has stopped, not just faded.
    for (int i = 0; i < 20; ++i) engine_.frame(kFrame);
    EXPECT_EQ(anim->currentClip(), "Walking");
    EXPECT_FLOAT_EQ(anim->weight("Walking"), 1.0f);
    EXPECT_FALSE(anim->isPlaying("Idle"));
}

TEST_F(PlatformSceneDataTest, TheSmokePuffPlaysOnceFromItsData) {
    auto* smoke = engine_.findPath("Smoke")->getComponent<ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    // Nothing here starts the effect, so it must have begun from its scene data by the end of the
    // setup frame.
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_GT(smoke->particleCount(), 0);
    EXPECT_EQ(smoke->color.toHtml(), "#808080");
    // One and a half seconds, after which a puff that does not loop must have ended on its own.
    for (int i = 0; i < 90; ++i) engine_.frame(kFrame);
    EXPECT_FALSE(smoke->isPlaying());
}

}  // namespace
}  // namespace revline
