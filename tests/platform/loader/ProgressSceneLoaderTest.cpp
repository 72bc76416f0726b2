/*
 * Checks the loader that changes scenes behind an overlay with a progress bar. LoadScene only
 * makes the request; the engine frames that follow advance the bar and finally swap the scene. The
 * fixture starts in "LoaderStart" and the tests follow good, unknown, broken and overlapping
 * requests, watching the overlay, the input block, the log and the active scene. The loader
 * outlives the scene it came from, so the tests also check that exactly one remains.
 */
#include "platform/loader/ProgressSceneLoader.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/PlatformServices.h"
#include "tests/SceneLoading.h"

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Looks up the loader, its overlay and its bar once, after the first frame. The pointers stay
// usable after a scene change because the loader is carried across it.
class ProgressSceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.loadCatalogue();
        installPlatformServices(engine_);
        test::loadScene(engine_, "LoaderStart");
        engine_.frame(kFrame);
        loader_ = ProgressSceneLoader::find(engine_);
        ASSERT_NE(loader_, nullptr);
        overlay_ = engine_.findPath("SceneLoader/Overlay");
        bar_ = engine_.findPath("SceneLoader/Overlay/Bar")->getComponent<Slider>();
    }
    // Counts over the whole life of the engine, adding each comparison as 0 or 1. A test expecting
    // exactly one warning therefore also requires the setup to have logged none.
    int warnings() {
        int n = 0;
        for (auto& l : engine_.log().lines()) n += l.level == LogLevel::Warning;
        return n;
    }

    Engine engine_{REVLINE_SOURCE_DIR "/tests/fixtures/platform", PrefsStore::open(":memory:")};
    ProgressSceneLoader* loader_ = nullptr;
    GameObject* overlay_ = nullptr;
    Slider* bar_ = nullptr;
};

TEST_F(ProgressSceneLoaderTest, ShowsTheOverlayWhileLoadingAndFillsTheBarOnlyForward) {
    EXPECT_FALSE(overlay_->activeSelf()) << "hidden until a load starts";
    // A leftover value, so that the check for 0 below proves LoadScene resets the bar.
    bar_->setValue(0.7f);
    loader_->LoadScene("LoaderTarget");
    EXPECT_TRUE(overlay_->activeSelf());
    EXPECT_EQ(bar_->value, 0.0f);

    float last = 0;
    int frames = 0;
    // The limit of 100 frames keeps a load that never finishes from hanging the test.
    while (engine_.activeScene().name != "LoaderTarget" && frames < 100) {
        // Checked before stepping, because the frame that swaps the scene also hides the overlay.
        EXPECT_TRUE(overlay_->activeSelf()) << "frame " << frames;
        engine_.frame(kFrame);
        ++frames;
        EXPECT_GE(bar_->value, last);
        last = bar_->value;
    }
    // The fixture's loader has minFrames set to 12, so even a quick load takes that many frames.
    EXPECT_EQ(frames, 12) << "spread over minFrames frames";
    EXPECT_EQ(bar_->value, 1.0f);
    EXPECT_FALSE(overlay_->activeSelf());
    EXPECT_FALSE(loader_->loading());
    EXPECT_NE(engine_.findPath("TargetMarker"), nullptr);
    EXPECT_EQ(engine_.findPath("StartMarker"), nullptr);
    EXPECT_EQ(warnings(), 0);
}

TEST_F(ProgressSceneLoaderTest, StaysTheOnlyInstanceAcrossLoads) {
    loader_->LoadScene("LoaderTarget");
    // Twelve frames complete the load and one more runs in the new scene, giving a loader found
    // there time to remove itself.
    for (int i = 0; i < 13; ++i) engine_.frame(kFrame);
    ASSERT_EQ(engine_.activeScene().name, "LoaderTarget");
    EXPECT_EQ(ProgressSceneLoader::find(engine_), loader_);
    EXPECT_EQ(engine_.findObjectsOfType<ProgressSceneLoader>(true).size(), 1u);

    // Loading the start scene directly brings in its own loader again. One frame later the copy
    // must be gone and the original pointer still be the one found.
    test::loadScene(engine_, "LoaderStart");
    engine_.frame(kFrame);
    EXPECT_EQ(ProgressSceneLoader::find(engine_), loader_) << "the first one survives, copies remove themselves";
    EXPECT_EQ(engine_.findObjectsOfType<ProgressSceneLoader>(true).size(), 1u);
    EXPECT_EQ(loader_->minFrames, 12) << "the survivor keeps its own settings";
}

TEST_F(ProgressSceneLoaderTest, AnUnknownSceneWarnsOnceAndChangesNothing) {
    loader_->LoadScene("Nowhere");
    // An unknown name is turned down inside LoadScene, before the overlay appears or input is
    // blocked.
    EXPECT_FALSE(overlay_->activeSelf());
    // Longer than the 12 frames of a full load, so a request still pending would show up.
    for (int i = 0; i < 20; ++i) engine_.frame(kFrame);
    EXPECT_EQ(engine_.activeScene().name, "LoaderStart");
    EXPECT_NE(engine_.findPath("StartMarker"), nullptr);
    EXPECT_EQ(warnings(), 1);
    EXPECT_FALSE(engine_.input().blocked());
}

TEST_F(ProgressSceneLoaderTest, BadSceneDataWarnsHidesTheOverlayAndKeepsTheScene) {
    // This name is accepted and the overlay goes up; the failure only comes out on the next frame.
    // The loader must then return to idle, or the later request would be ignored as overlapping.
    loader_->LoadScene("LoaderBroken");
    EXPECT_TRUE(overlay_->activeSelf());
    engine_.frame(kFrame);
    EXPECT_FALSE(overlay_->activeSelf());
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(engine_.activeScene().name, "LoaderStart");
    EXPECT_NE(engine_.findPath("StartMarker"), nullptr);
    EXPECT_FALSE(loader_->loading());
    // A later good load still works.
    loader_->LoadScene("LoaderTarget");
    for (int i = 0; i < 12; ++i) engine_.frame(kFrame);
    EXPECT_EQ(engine_.activeScene().name, "LoaderTarget");
}

TEST_F(ProgressSceneLoaderTest, BlocksInputOnlyWhileTheOverlayIsUp) {
    loader_->LoadScene("LoaderTarget");
    // Input is blocked as soon as LoadScene returns, before any frame has run.
    EXPECT_TRUE(engine_.input().blocked());
    for (int i = 0; i < 12; ++i) engine_.frame(kFrame);
    EXPECT_FALSE(engine_.input().blocked());
}

TEST_F(ProgressSceneLoaderTest, ASecondRequestDuringALoadIsIgnored) {
    loader_->LoadScene("LoaderTarget");
    engine_.frame(kFrame);
    loader_->LoadScene("LoaderStart");
    EXPECT_EQ(warnings(), 1);
    // One frame before the second request and 11 after make the usual 12, so the ignored request
    // neither restarts nor lengthens the running load.
    for (int i = 0; i < 11; ++i) engine_.frame(kFrame);
    EXPECT_EQ(engine_.activeScene().name, "LoaderTarget");
}

// Runs without installPlatformServices and relies on the loader to supply its own overlay and bar.
// The loader that comes with "LoaderTarget" finishes within three frames, unlike the 12 of the one
// in "LoaderStart".
TEST(ProgressSceneLoaderAlone, BuildsAPlainOverlayAndWorksWithoutInstalledServices) {
    Engine engine{REVLINE_SOURCE_DIR "/tests/fixtures/platform", PrefsStore::open(":memory:")};
    engine.loadCatalogue();
    test::loadScene(engine, "LoaderTarget");
    engine.frame(kFrame);
    ProgressSceneLoader* loader = ProgressSceneLoader::find(engine);
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->overlay);
    ASSERT_TRUE(loader->progressBar);
    EXPECT_FALSE(loader->overlay->activeSelf());
    loader->LoadScene("LoaderStart");
    EXPECT_TRUE(loader->overlay->activeSelf());
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    EXPECT_EQ(engine.activeScene().name, "LoaderStart");
    EXPECT_FALSE(loader->overlay->activeSelf());
    EXPECT_EQ(loader->progressBar->value, 1.0f);
}

// Callers of find must be ready for null: an engine with no scene loaded has no loader, and asking
// does not create one.
TEST(ProgressSceneLoaderAlone, FindIsEmptyWithoutALoader) {
    Engine engine{"", nullptr};
    EXPECT_EQ(ProgressSceneLoader::find(engine), nullptr);
}

}  // namespace
}  // namespace revline
