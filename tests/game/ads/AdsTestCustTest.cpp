/*
 * Exercises the advert test component against a network driven by hand. SetUp adds the network,
 * then the component, and runs one frame, in which the component initialises the network in test
 * mode and starts listening. From there the tests read the component's behaviour from the last log
 * line, the placement being shown and the listener count.
 */
#include "game/ads/AdsTestCust.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/ads/AdNetwork.h"

namespace revline {
namespace {

class AdsTestCustTest : public ::testing::Test {
protected:
    void SetUp() override {
        network_ = &engine_.addSystem(std::make_unique<AdNetwork>(engine_, AdSettings{}, false));
        bench_ = engine_.createObject("Bench")->addComponent<AdsTestCust>();
        engine_.frame(1.0f / 60.0f);
    }
    // Needs at least one logged line, as back() on an empty list is undefined.
    const LogLine& lastLine() { return engine_.log().lines().back(); }

    Engine engine_{"", PrefsStore::open(":memory:")};
    AdNetwork* network_ = nullptr;
    AdsTestCust* bench_ = nullptr;
};

TEST_F(AdsTestCustTest, AsksForTestAdvertsAndStaysListening) {
    EXPECT_TRUE(network_->initialized());
    EXPECT_TRUE(network_->testMode());
    struct Case {
        AdResult result;
        const char* line;
    };
    // All three results are logged as warnings, even the finished one, so the text alone tells
    // them apart.
    for (const Case& c : {Case{AdResult::Failed, "The ad did not finish due to an error."},
                          Case{AdResult::Skipped, "You did not get A Reward because you skipped"},
                          Case{AdResult::Finished, "You Got A Reward"}}) {
        network_->finish("rewardedVideoFC", c.result);
        EXPECT_EQ(lastLine().level, LogLevel::Warning);
        EXPECT_EQ(lastLine().text, c.line);
    }
    // Still exactly one after three results: the component neither stops listening nor registers
    // again.
    EXPECT_EQ(network_->listenerCount(), 1);
}

TEST_F(AdsTestCustTest, BothShowOperationsShowTheRewardedPlacement) {
    bench_->ShowInterstitialAd();
    EXPECT_EQ(lastLine().text, "Interstitial ad not ready at the moment! Please try again later!");
    bench_->ShowRewardedAd();
    EXPECT_EQ(lastLine().text, "Rewarded video is not ready at the moment! Please try again later!");
    EXPECT_FALSE(network_->showing());

    // This is the rewarded placement, and the interstitial operation is expected to show it too.
    network_->makeReady("rewardedVideo");
    bench_->ShowInterstitialAd();
    ASSERT_TRUE(network_->showing());
    EXPECT_EQ(*network_->showing(), "rewardedVideo");
}

TEST_F(AdsTestCustTest, DestroyedItHearsNothingMore) {
    engine_.destroy(&bench_->gameObject());
    // The listener is counted after a further frame, which lets the engine carry out the
    // destruction.
    engine_.frame(1.0f / 60.0f);
    EXPECT_EQ(network_->listenerCount(), 0);
}

}  // namespace
}  // namespace revline
