/*
 * Checks the advert network from its notifications up to the overlay the player sees. An advert
 * becomes ready, is shown and finishes with a result, and each stage is announced to listeners and
 * then to signal connections. Most tests install the network with automatic loading off and
 * trigger the stages themselves; the others call initialize and let frames pass. Recorder
 * listeners write to one shared journal, so comparing it checks the order across listeners as well
 * as the content. The later tests cover headings, pictures and the notice after a skip.
 */
#include "platform/ads/AdNetwork.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes every notification it gets into a shared journal, and can act inside one.
class Recorder : public AdListener {
public:
    Recorder(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    // Optional; called after each notification of any kind, so a test can change or call the
    // network from inside it.
    std::function<void()> onAny;

    void onAdsReady(const std::string& id) override { note("ready " + id); }
    void onAdsError(const std::string& m) override { note("error " + m); }
    void onAdsStart(const std::string& id) override { note("start " + id); }
    void onAdsFinish(const std::string& id, AdResult r) override { note("finish " + id + " " + adResultName(r)); }

private:
    void note(const std::string& what) {
        journal_.push_back(name_ + ": " + what);
        // Runs after the entry is written, so whatever the callback sets off is journalled behind
        // it.
        if (onAny) onAny();
    }
    std::string name_;
    // Shared and not owned: the journal has to outlive the recorders.
    std::vector<std::string>& journal_;
};

// A listener whose life belongs to a GameObject, so it ends through the engine's destroy and not
// at the end of a test's scope.
class ListeningComponent : public Component, public AdListener {
public:
    int calls = 0;
    void onAdsReady(const std::string&) override { ++calls; }
};

class AdNetworkTest : public ::testing::Test {
protected:
    // Times short enough to step through: an advert loads in 1 s, can be skipped after 1 s and
    // closed after 3 s. The tests wait 1.1 s or 3.1 s to land just past these limits.
    AdSettings quickSettings() {
        AdSettings s;
        s.readyDelaySeconds = 1;
        s.advertSeconds = 3;
        s.skipAfterSeconds = 1;
        s.placements = {"video", "rewardedVideoFC"};
        return s;
    }
    // With automatic false, a test has to call makeReady itself; the overlay still appears on
    // show. The engine takes ownership, so the reference is good as long as engine_.
    AdNetwork& install(bool automatic) {
        return engine_.addSystem(std::make_unique<AdNetwork>(engine_, quickSettings(), automatic));
    }
    // Runs whole frames until the sum reaches s, so the time simulated can run slightly over.
    void seconds(float s) {
        for (float t = 0; t < s; t += kFrame) engine_.frame(kFrame);
    }
    // Null while no advert is up. It is looked up anew on each call because the object goes away
    // with its advert.
    GameObject* overlay() const { return engine_.findPath("AdvertOverlay"); }

    // Outlives the listeners declared in the test bodies, so those are destroyed while the network
    // still exists.
    Engine engine_{"", nullptr};
    std::vector<std::string> journal_;
};

TEST_F(AdNetworkTest, EveryListenerHearsEveryNotificationInRegistrationOrder) {
    AdNetwork& net = install(false);
    Recorder a("a", journal_), b("b", journal_);
    net.addListener(a);
    net.addListener(b);
    net.addListener(a);  // registers once
    EXPECT_EQ(net.listenerCount(), 2);
    net.makeReady("video");
    net.raiseError("no fill");
    net.show("video");
    net.finish("video", AdResult::Skipped);
    // One notification reaches both listeners before the next one begins, and the second
    // addListener(a) gives a no second entry and no later place.
    EXPECT_EQ(journal_, (std::vector<std::string>{"a: ready video", "b: ready video", "a: error no fill",
                                                  "b: error no fill", "a: start video", "b: start video",
                                                  "a: finish video skipped", "b: finish video skipped"}));
}

struct RemovalCase {
    const char* name;
    int remover;  // index of the listener that acts in its first notification
    std::vector<int> removes;  // indices it removes
    int adds = -1;  // index of a new listener it adds, or -1
    // The expected journals: the round in which the list changes, and the one after it.
    std::vector<std::string> firstRound, secondRound;
};

class AdNetworkRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(AdNetworkRemoval, ChangesInsideANotificationAreSafeAndTakeEffectAtOnce) {
    const RemovalCase& c = GetParam();
    Engine engine("", nullptr);
    auto& net = engine.addSystem(std::make_unique<AdNetwork>(engine, AdSettings{}, false));
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Recorder>> listeners;
    for (const char* n : {"a", "b", "c", "d"}) listeners.push_back(std::make_unique<Recorder>(n, journal));
    for (int i = 0; i < 3; ++i) net.addListener(*listeners[i]);  // "d" starts unregistered
    bool done = false;
    listeners[c.remover]->onAny = [&] {
        // The change is made once; the second round then shows its lasting effect without
        // repeating it.
        if (done) return;
        done = true;
        for (int r : c.removes) net.removeListener(*listeners[r]);
        if (c.adds >= 0) net.addListener(*listeners[c.adds]);
    };
    net.makeReady("video");
    EXPECT_EQ(journal, c.firstRound);
    journal.clear();
    net.makeReady("video");
    EXPECT_EQ(journal, c.secondRound);
}

// A removal counts within the running round: in a_later_one, a removes c before its turn, so c
// misses that very notification. In an_earlier_one, a has already been told and drops out only
// from the second round. An addition waits: in adds_one, d is registered during the first round
// but first hears the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetworkRemoval,
    ::testing::Values(
        RemovalCase{"itself",
                    1,
                    {1},
                    -1,
                    {"a: ready video", "b: ready video", "c: ready video"},
                    {"a: ready video", "c: ready video"}},
        RemovalCase{
            "a_later_one", 0, {2}, -1, {"a: ready video", "b: ready video"}, {"a: ready video", "b: ready video"}},
        RemovalCase{"an_earlier_one",
                    2,
                    {0},
                    -1,
                    {"a: ready video", "b: ready video", "c: ready video"},
                    {"b: ready video", "c: ready video"}},
        RemovalCase{"everyone", 0, {0, 1, 2}, -1, {"a: ready video"}, {}},
        RemovalCase{"adds_one",
                    0,
                    {},
                    3,
                    {"a: ready video", "b: ready video", "c: ready video"},
                    {"a: ready video", "b: ready video", "c: ready video", "d: ready video"}}),
    [](const ::testing::TestParamInfo<RemovalCase>& i) { return std::string(i.param.name); });

TEST_F(AdNetworkTest, ADestroyedListenerIsNeverCalled) {
    AdNetwork& net = install(false);
    Recorder kept("kept", journal_);
    auto gone = std::make_unique<Recorder>("gone", journal_);
    net.addListener(*gone);
    net.addListener(kept);
    // The network has to learn of this from the listener's own destruction; a pointer kept in its
    // list would make the next makeReady call a dead object.
    gone.reset();  // never removed
    net.makeReady("video");
    EXPECT_EQ(journal_, std::vector<std::string>{"kept: ready video"});
    // The dead entry is gone from the list, not just skipped.
    EXPECT_EQ(net.listenerCount(), 1);
}

TEST_F(AdNetworkTest, AComponentBeingDestroyedIsSkippedAndThenForgotten) {
    AdNetwork& net = install(false);
    GameObject* o = engine_.createObject("Listener");
    auto* c = o->addComponent<ListeningComponent>();
    net.addListener(*c);
    net.makeReady("video");
    EXPECT_EQ(c->calls, 1);
    engine_.destroy(o);
    net.makeReady("video");  // same frame: the object is on its way out
    // Reading c still works because destroy takes effect with the frame. After the frame below c
    // must not be touched, so the last check asks the network for its count.
    EXPECT_EQ(c->calls, 1);
    engine_.frame(kFrame);
    net.makeReady("video");
    EXPECT_EQ(net.listenerCount(), 0);
}

TEST_F(AdNetworkTest, NotificationsRaisedInsideOneComeAfterItReachedEveryone) {
    AdNetwork& net = install(false);
    Recorder a("a", journal_), b("b", journal_);
    net.addListener(a);
    net.addListener(b);
    bool shown = false;
    a.onAny = [&] {
        if (!shown) {
            // Set before the call: the start notification runs onAny too and would otherwise show
            // the advert again.
            shown = true;
            net.show("video");
        }
    };
    net.makeReady("video");
    // The show asked for by a is held back until b has heard ready; delivered at once, "a: start
    // video" would come second.
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"a: ready video", "b: ready video", "a: start video", "b: start video"}));
}

struct ShowCase {
    const char* name;
    bool ready;
    bool another;  // another advert is up
    // What a listener hears from the show on; everything before it is cleared from the journal.
    std::vector<std::string> heard;
    bool readyAfter;  // a placement that did not play keeps its advert
};

class AdNetworkShow : public ::testing::TestWithParam<ShowCase> {};

TEST_P(AdNetworkShow, EveryShowEndsInOneFinish) {
    const ShowCase& c = GetParam();
    Engine engine("", nullptr);
    auto& net = engine.addSystem(std::make_unique<AdNetwork>(engine, AdSettings{}, false));
    std::vector<std::string> journal;
    // This advert goes up before r is registered and stays up, so the show under test finds the
    // screen taken.
    if (c.another) {
        net.makeReady("video");
        net.show("video");
    }
    Recorder r("r", journal);
    net.addListener(r);
    if (c.ready) net.makeReady("rewardedVideoFC");
    journal.clear();
    net.show("rewardedVideoFC");
    // A refused show has already sent its failed finish. Calling finish for it as well would add
    // another start and finish, since finish without a show supplies the missing start.
    if (net.showing() == std::optional<std::string>("rewardedVideoFC"))
        net.finish("rewardedVideoFC", AdResult::Finished);
    EXPECT_EQ(journal, c.heard);
    EXPECT_EQ(net.isReady("rewardedVideoFC"), c.readyAfter);
}

// Only the advert that played is used up. In another_advert_up the placement was ready but
// refused, so it is still ready afterwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetworkShow,
    ::testing::Values(
        ShowCase{"ready", true, false, {"r: start rewardedVideoFC", "r: finish rewardedVideoFC finished"}, false},
        ShowCase{"not_ready", false, false, {"r: finish rewardedVideoFC failed"}, false},
        ShowCase{"another_advert_up", true, true, {"r: finish rewardedVideoFC failed"}, true}),
    [](const ::testing::TestParamInfo<ShowCase>& i) { return std::string(i.param.name); });

TEST_F(AdNetworkTest, FinishWithoutAShowGivesTheStartARealShowWould) {
    AdNetwork& net = install(false);
    Recorder r("r", journal_);
    net.addListener(r);
    net.makeReady("video");
    // No show came before, yet listeners that pair a start with each finish still get both, and
    // the advert is used up as if it had played.
    net.finish("video", AdResult::Failed);
    EXPECT_EQ(journal_, (std::vector<std::string>{"r: ready video", "r: start video", "r: finish video failed"}));
    EXPECT_FALSE(net.isReady("video"));
}

TEST_F(AdNetworkTest, HeadlessNothingLoadsByItself) {
    AdNetwork& net = install(false);
    net.initialize("3361522", false);
    // Five times the 1 s loading delay, so only the automatic flag can be what keeps the placement
    // from loading.
    seconds(5);
    EXPECT_FALSE(net.isReady("video"));
}

TEST_F(AdNetworkTest, FirstInitialiseDecides) {
    AdNetwork& net = install(false);
    net.initialize("3361522", false);
    // The same first argument with the other mode: the call changes nothing and the mode stays as
    // first set.
    net.initialize("3361522", true);
    EXPECT_FALSE(net.testMode());
    // A different first argument is answered with a warning, the last line in the log.
    net.initialize("999", false);
    ASSERT_FALSE(engine_.log().lines().empty());
    EXPECT_EQ(engine_.log().lines().back().level, LogLevel::Warning);
}

TEST_F(AdNetworkTest, InPlayAnAdvertCoversTheGameUntilSkippedOrClosed) {
    AdNetwork& net = install(true);
    Recorder r("r", journal_);
    net.addListener(r);
    net.initialize("3361522", false);
    seconds(0.5f);
    EXPECT_FALSE(net.isReady("rewardedVideoFC"));
    // 1.1 s in all since initialize, just past the 1 s delay; at 0.5 s nothing was ready.
    seconds(0.6f);
    ASSERT_TRUE(net.isReady("rewardedVideoFC"));
    EXPECT_TRUE(net.isReady("video"));
    EXPECT_FALSE(net.isReady("rewardedVideoTCFF"));  // not a placement of this game

    // Skipped: the skip button comes after a second.
    engine_.input().setKey("w", true);
    journal_.clear();
    net.show("rewardedVideoFC");
    ASSERT_NE(overlay(), nullptr);
    ASSERT_NE(overlay()->getComponent<Canvas>(), nullptr);
    EXPECT_GE(overlay()->getComponent<Canvas>()->sortingOrder, 2000);
    EXPECT_EQ(engine_.findPath("AdvertOverlay/Title")->getComponent<Text>()->text, "Free coins");
    engine_.frame(kFrame);
    EXPECT_TRUE(engine_.input().blocked());
    // w was pressed before the advert and is still held, but while input is blocked the game reads
    // it as up.
    EXPECT_FALSE(engine_.input().getKey("w"));
    EXPECT_FALSE(engine_.findPath("AdvertOverlay/Skip")->activeSelf());
    // Past the 1 s skip limit and well short of the 3 s at which Close appears.
    seconds(1.1f);
    GameObject* skip = engine_.findPath("AdvertOverlay/Skip");
    ASSERT_TRUE(skip->activeSelf());
    EXPECT_FALSE(engine_.findPath("AdvertOverlay/Close")->activeSelf());
    skip->getComponent<Button>()->click();
    // The click ends the advert, and a frame passes before the overlay is looked for and the input
    // checked.
    engine_.frame(kFrame);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(engine_.input().blocked());
    EXPECT_EQ(journal_, (std::vector<std::string>{"r: start rewardedVideoFC", "r: finish rewardedVideoFC skipped"}));

    // It loads again, and watched to the end it finishes.
    EXPECT_FALSE(net.isReady("rewardedVideoFC"));
    // Showing used the advert up, so it needs the full loading delay again.
    seconds(1.1f);
    ASSERT_TRUE(net.isReady("rewardedVideoFC"));
    // Drops what the reload announced, leaving the start and finish of the second advert.
    journal_.clear();
    net.show("rewardedVideoFC");
    // Beyond the full 3 s, Close takes the place of Skip, and the result changes from skipped to
    // finished.
    seconds(3.1f);
    GameObject* close = engine_.findPath("AdvertOverlay/Close");
    ASSERT_TRUE(close->activeSelf());
    EXPECT_FALSE(engine_.findPath("AdvertOverlay/Skip")->activeSelf());
    close->getComponent<Button>()->click();
    engine_.frame(kFrame);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(journal_, (std::vector<std::string>{"r: start rewardedVideoFC", "r: finish rewardedVideoFC finished"}));
}

TEST_F(AdNetworkTest, ConnectionsHearEveryNotificationAfterTheListenersUntilTheyAreDropped) {
    AdNetwork& net = install(false);
    Recorder r("r", journal_);
    net.addListener(r);
    // Each Connection keeps its subscription alive; clearing the vector below ends all four at
    // once.
    std::vector<Connection> heard;
    heard.push_back(net.placementReady.connect([&](const std::string& id) { journal_.push_back("c: ready " + id); }));
    heard.push_back(net.networkError.connect([&](const std::string& m) { journal_.push_back("c: error " + m); }));
    heard.push_back(net.advertStarted.connect([&](const std::string& id) { journal_.push_back("c: start " + id); }));
    heard.push_back(net.advertFinished.connect([&](const std::string& id, AdResult result) {
        journal_.push_back("c: finish " + id + " " + adResultName(result));
    }));
    net.makeReady("video");
    net.raiseError("no fill");
    // Nothing was shown, so this also raises the start that both lists of entries expect.
    net.finish("video", AdResult::Skipped);
    heard.clear();
    net.makeReady("video");
    // For each notification the listener comes first and the connection second. The last ready has
    // only the listener's entry, because the connections were dropped by then.
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"r: ready video", "c: ready video", "r: error no fill", "c: error no fill",
                                        "r: start video", "c: start video", "r: finish video skipped",
                                        "c: finish video skipped", "r: ready video"}));
}

TEST_F(AdNetworkTest, EveryPlacementHasAHeadingForPeople) {
    AdNetwork& net = install(false);
    // The maps' placements come with their headings, as the game offers them from its map records.
    net.offerPlacement("rewardedVideoTAFF", "Try Airport");
    net.offerPlacement("rewardedVideoTORFF", "Try Off-Road");
    // The id must match in full and in case: rewardedVideo is only the beginning of known ids and
    // rewardedvideoFC has a small v, so both get the general heading, as video does.
    const std::pair<const char*, const char*> cases[] = {
        {"rewardedVideoFC", "Free coins"},    {"rewardedVideoTCFF", "Try this car"},
        {"rewardedVideoTAFF", "Try Airport"}, {"rewardedVideoTORFF", "Try Off-Road"},
        {"video", "Advertisement"},           {"rewardedVideo", "Advertisement"},
        {"rewardedvideoFC", "Advertisement"},
    };
    for (const auto& [id, title] : cases) EXPECT_EQ(net.titleFor(id), title) << id;
}

TEST_F(AdNetworkTest, AnOfferedPlacementLoadsLikeTheSettingsOwnAndShowsItsHeading) {
    AdNetwork& net = install(true);
    net.offerPlacement("rewardedVideoTDFF", "Try the Dunes");  // before the network starts
    net.initialize("3361522", false);
    net.offerPlacement("rewardedVideoTQFF", "Try the Quarry");  // and after
    // An id already served gets the new heading but no second entry in the placements.
    net.offerPlacement("rewardedVideoFC", "Coins for nothing");  // one it serves already
    seconds(1.1f);
    EXPECT_TRUE(net.isReady("rewardedVideoTDFF"));
    EXPECT_TRUE(net.isReady("rewardedVideoTQFF"));
    // Two from quickSettings and the two new ones; rewardedVideoFC is not counted again.
    EXPECT_EQ(net.settings().placements.size(), 4u);
    net.show("rewardedVideoTQFF");
    ASSERT_NE(engine_.findPath("AdvertOverlay/Title"), nullptr);
    EXPECT_EQ(engine_.findPath("AdvertOverlay/Title")->getComponent<Text>()->text, "Try the Quarry");
    EXPECT_EQ(net.titleFor("rewardedVideoFC"), "Coins for nothing");
}

TEST_F(AdNetworkTest, AnAdvertTakenDownByOthersEndsAsFailed) {
    AdNetwork& net = install(false);
    Recorder r("r", journal_);
    net.addListener(r);
    net.makeReady("video");
    net.show("video");
    engine_.destroy(overlay());
    // Two frames give both the destruction and the network's discovery of it time to happen,
    // whichever comes first within a frame.
    engine_.frame(kFrame);
    engine_.frame(kFrame);
    // The network was never told to finish, yet the listener still gets its one ending and the
    // input is released.
    EXPECT_EQ(journal_.back(), "r: finish video failed");
    EXPECT_FALSE(engine_.input().blocked());
    EXPECT_FALSE(net.showing());
}

}  // namespace
}  // namespace revline

namespace revline {
namespace {

TEST_F(AdNetworkTest, AnAdvertDriftsOverTheGamesPicturesInTurnAndASkipSaysNothingCame) {
    AdSettings settings = quickSettings();
    // Longer than the usual 3 s, to leave time for a change of picture. install() takes no
    // settings, so the network is added directly.
    settings.advertSeconds = 9;
    AdNetwork& net = engine_.addSystem(std::make_unique<AdNetwork>(engine_, settings, false));
    net.setReel({{"color:#ff0000", "Drive Red"}, {"no-such-picture.png", "Missing"}, {"color:#00ff00", "Drive Green"}});
    net.offerPlacement("rewardedVideoTAFF", "Try Airport", {{"color:#0000ff", "Airport"}});
    // A placement offered with its own pictures uses those; any without, such as video, uses the
    // reel. The reel still counts its unloadable picture here, as that one is left out when the
    // advert is shown.
    EXPECT_EQ(net.picturesFor("rewardedVideoTAFF").size(), 1u);
    EXPECT_EQ(net.picturesFor("video").size(), 3u);
    net.makeReady("video");
    net.show("video");
    // Both helpers search by path on each call, so they also work for the second advert, which has
    // an overlay of its own.
    auto picture = [&] { return engine_.findPath("AdvertOverlay/Picture")->getComponent<Image>(); };
    auto caption = [&] { return engine_.findPath("AdvertOverlay/Caption")->getComponent<Text>()->text; };
    ASSERT_NE(engine_.findPath("AdvertOverlay/Picture"), nullptr);
    // A picture that does not load is left out; the rest share the advert.
    EXPECT_EQ(caption(), "Drive Red");
    // In uvRect, x and y are the corner and z and w the size of the part of the picture on view. A
    // smaller z is a closer view. The sums x + z and y + w must stay within 1, or the view would
    // run off the picture's edge.
    const Vec4 first = picture()->uvRect;
    seconds(1.5f);
    const Vec4 later = picture()->uvRect;
    EXPECT_LT(later.z, first.z) << "it closes in";
    EXPECT_GT(later.x, first.x) << "and drifts across";
    EXPECT_GE(later.x, 0.0f);
    EXPECT_LE(later.x + later.z, 1.0f);
    EXPECT_GE(later.y, 0.0f);
    EXPECT_LE(later.y + later.w, 1.0f);
    EXPECT_EQ(caption(), "Drive Red");
    // About 4.5 s in, half of the 9 s advert, the view has moved on. The unloadable picture
    // between the two gets no turn, so green follows red.
    seconds(3.0f);
    EXPECT_EQ(caption(), "Drive Green");
    EXPECT_EQ(picture()->sprite->source, "color:#00ff00");
    EXPECT_EQ(net.notice(), nullptr);

    // Skipped by its button: a moment's notice over the game, taking no clicks, then gone.
    net.finish("video", AdResult::Skipped);
    ASSERT_NE(net.notice(), nullptr);
    GameObject* notice = engine_.findPath("AdvertNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(engine_.findPath("AdvertNotice/Panel/Text")->getComponent<Text>()->text, "Skipped: no reward");
    // The panel is no raycast target, so clicks over the notice go to the game below.
    EXPECT_FALSE(engine_.findPath("AdvertNotice/Panel")->getComponent<Image>()->raycastTarget);
    EXPECT_FALSE(engine_.input().blocked());
    // Waits just past the notice's own duration, after which both the pointer and the object are
    // gone.
    seconds(AdNotice::seconds + 0.1f);
    EXPECT_EQ(net.notice(), nullptr);
    EXPECT_EQ(engine_.findPath("AdvertNotice"), nullptr);

    // Watched to the end: no notice; a map's own advert shows its own picture.
    net.makeReady("rewardedVideoTAFF");
    net.show("rewardedVideoTAFF");
    // The picture offered with the placement is used in place of the reel, whose first caption
    // would be Drive Red.
    EXPECT_EQ(caption(), "Airport");
    net.finish("rewardedVideoTAFF", AdResult::Finished);
    engine_.frame(kFrame);
    // A finished advert earns its reward, so there is nothing to announce.
    EXPECT_EQ(net.notice(), nullptr);
}

}  // namespace
}  // namespace revline
