/*
 * Checks that the advert controller outlives scene changes and still works with the buttons and
 * texts of the scene loaded now. The fixture writes two small scenes to disk and builds an engine
 * with an AdNetwork around them. A test then loads scenes, clicks a button and plays the network's
 * part by hand, first making a placement ready and then finishing it. The reward is followed into
 * the preferences and on to the text on screen.
 */
#include "game/ads/AdManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Widgets.h"
#include "platform/ads/AdNetwork.h"
#include "tests/SceneLoading.h"

namespace revline {
namespace {

namespace fs = std::filesystem;

// A menu scene holding the controller and a button bound to one of its show operations, and a
// scene without either, written to a content folder of the test's own.
class AdManagerScenes : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests of this fixture side by side.
        dir_ = fs::path(REVLINE_BINARY_DIR) /
               ("ad_manager_scenes_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "scenes.json") << R"({"scenes": ["Menu", "Drive"]})";
        // The button finds its target by object name, and each load of this scene brings an
        // AdManager of its own, which is what sets up the duplicate.
        std::ofstream(dir_ / "scenes" / "Menu.json") << R"({"objects": [
          {"name": "AdManager", "components": [{"type": "AdManager", "CoinTextUI": {"ref": "Canvas/Coins"}}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0"}]},
            {"name": "Watch", "components": [{"type": "RectTransform"},
              {"type": "Button", "onClick": [{"target": "AdManager", "component": "AdManager",
                                              "method": "ShowFreeCoinsAd"}]}]}]}]})";
        std::ofstream(dir_ / "scenes" / "Drive.json") << R"({"objects": [{"name": "Road"}]})";
        // The files must be written by now, as start() loads the catalogue. A test that needs
        // other settings calls it again.
        start(AdSettings{});
    }
    void start(const AdSettings& settings) {
        // The old engine goes before the new one is built. It owned the network, so network_
        // dangles until it is set again below.
        engine_.reset();
        engine_ = std::make_unique<Engine>(dir_.string(), PrefsStore::open(":memory:"));
        network_ = &engine_->addSystem(std::make_unique<AdNetwork>(*engine_, settings, false));
        engine_->loadCatalogue();
    }
    void TearDown() override {
        // Destroyed before its content folder is deleted.
        engine_.reset();
        fs::remove_all(dir_);
    }
    void load(const std::string& scene) {
        test::loadScene(*engine_, scene);
        engine_->frame(1.0f / 60.0f);
    }

    fs::path dir_;
    std::unique_ptr<Engine> engine_;
    AdNetwork* network_ = nullptr;
};

TEST_F(AdManagerScenes, ButtonsOfAGarageLoadedAgainReachTheSurvivingController) {
    load("Menu");
    AdManager* first = AdManager::instance(*engine_);
    ASSERT_NE(first, nullptr);
    // Drive has no controller of its own, so `first` has to survive the change by itself.
    load("Drive");
    load("Menu");
    EXPECT_EQ(AdManager::instance(*engine_), first);
    EXPECT_EQ(engine_->findObjectsOfType<AdManager>().size(), 1u);
    // A duplicate that was still listening would also receive the result sent by finish() below.
    EXPECT_EQ(network_->listenerCount(), 1);

    // The placement is made ready before the click, so the advert can start at once.
    network_->makeReady("rewardedVideoFC");
    engine_->findPath("Canvas/Watch")->getComponent<Button>()->click();
    ASSERT_TRUE(network_->showing());
    EXPECT_EQ(*network_->showing(), "rewardedVideoFC");

    network_->finish("rewardedVideoFC", AdResult::Finished);
    // The count starts from nothing in this engine's new store, so 5 is the reward of one finished
    // advert.
    EXPECT_EQ(engine_->prefs().getInt("Coins"), 5);
    // The reward reaches the text of the garage loaded now.
    EXPECT_EQ(engine_->findPath("Canvas/Coins")->getComponent<Text>()->text, "5");
}

TEST_F(AdManagerScenes, AsksForRealAdvertsWhateverTheSettingsSay) {
    AdSettings settings;
    settings.gameId = "4455667";
    settings.testMode = true;
    start(settings);
    load("Menu");
    ASSERT_TRUE(network_->initialized());
    // The `true` set above is overruled, while the game id from the same settings is taken over.
    EXPECT_FALSE(network_->testMode());
    EXPECT_EQ(AdManager::instance(*engine_)->gameId, "4455667");
}

}  // namespace
}  // namespace revline
