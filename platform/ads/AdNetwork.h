#pragma once
// The simulated advertising network the game talks to. It serves one game id, knows which
// placements have an advert loaded, shows adverts as a full-screen overlay and tells every
// registered listener what happens, always on the frame thread and one notification at a time.
//
// In play, placements load by themselves: readyDelaySeconds after initialise, and again that long
// after each advert ends. Headless, nothing loads by itself: makeReady / finish / raiseError (the
// runner's `ads` commands) drive it. Everything else behaves the same in both.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Signal.h"
#include "platform/ads/AdListener.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSettings.h"

namespace revline {

class AdNetwork : public EngineSystem {
public:
    // automatic: placements load by themselves after initialise (play); false for headless runs.
    AdNetwork(Engine& engine, AdSettings settings, bool automatic);
    ~AdNetwork() override;

    // The network installed on this engine, or null.
    static AdNetwork* of(Engine& engine) { return engine.system<AdNetwork>(); }

    const AdSettings& settings() const { return settings_; }

    // The first call fixes the game id and test mode; later calls for the same game change nothing.
    void initialize(const std::string& gameId, bool testMode);
    bool initialized() const { return initialized_; }
    bool testMode() const { return testMode_; }

    // Adding a listener twice registers it once. Safe to call from inside a notification: a
    // listener removed there (itself or another) gets nothing more, one added there gets the
    // notifications that follow.
    void addListener(AdListener& listener);
    void removeListener(AdListener& listener);
    int listenerCount() const;

    // The same notifications, for whoever holds a connection rather than registering a listener:
    // each comes right after the listeners have had it. A component whose object is being
    // destroyed is not skipped here; it ignores them itself.
    Signal<const std::string& /*placementId*/> placementReady;
    Signal<const std::string& /*message*/> networkError;
    Signal<const std::string& /*placementId*/> advertStarted;
    Signal<const std::string& /*placementId*/, AdResult> advertFinished;

    // Serves a placement beyond the settings' own, under a heading the player reads (one already
    // served just takes the heading), its advert showing these pictures when given.
    void offerPlacement(const std::string& placementId, const std::string& title, std::vector<AdPicture> pictures = {});
    // The pictures of every advert without its own.
    void setReel(std::vector<AdPicture> reel) { reel_ = std::move(reel); }
    const std::vector<AdPicture>& picturesFor(const std::string& placementId) const;
    // What a skipped advert leaves on the screen for a moment ("Skipped: no reward"), if it is up.
    const AdNotice* notice() const { return notice_.get(); }
    // The heading of a placement's advert ("Free coins", "Try the Dunes"); "Advertisement" for one
    // without.
    std::string titleFor(const std::string& placementId) const;

    bool isReady(const std::string& placementId) const;
    // Plays the placement's advert: start now, finish when it ends. Every show ends in exactly one
    // finish; one that cannot play (not ready, or another advert is up) finishes as failed at once.
    void show(const std::string& placementId);
    // The placement whose advert is up, if any.
    const std::optional<std::string>& showing() const { return showing_; }

    // ---- driving the network (runner commands, tests) ----
    // An advert of the placement has loaded.
    void makeReady(const std::string& placementId);
    // Ends the placement's advert with a result. When that advert is not up (nothing showed it),
    // the listeners get the start and the finish a real show would have given them.
    void finish(const std::string& placementId, AdResult result);
    // The network reports an error to every listener.
    void raiseError(const std::string& message);

    void afterUpdate() override;

private:
    struct Event {
        enum Kind { Ready, Error, Start, Finish } kind;
        std::string text;
        AdResult result = AdResult::Failed;
    };
    struct Entry {
        AdListener* listener;
        std::weak_ptr<char> token;
    };

    void post(Event e);
    void deliver(const Event& e);
    bool registered(const Entry& e) const;
    void prune();
    void endShow(AdResult result);
    void scheduleReady(const std::string& placementId, float delay);

    Engine& engine_;
    AdSettings settings_;
    bool automatic_;
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    std::vector<Entry> listeners_;
    std::set<std::string> ready_;
    std::map<std::string, double> loading_;  // placement -> unscaled time it becomes ready
    std::map<std::string, std::string> titles_;  // placement -> heading
    std::map<std::string, std::vector<AdPicture>> pictures_;  // placement -> its own pictures
    std::vector<AdPicture> reel_;
    std::optional<std::string> showing_;
    std::unique_ptr<AdOverlay> overlay_;
    std::unique_ptr<AdNotice> notice_;
    std::deque<Event> queue_;
    bool delivering_ = false;
};

}  // namespace revline
