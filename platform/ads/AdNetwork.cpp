/*
 * Simulates adverts by moving each placement from loading to ready to showing, and back to loading
 * when automatic. Loading times, the ready set and the one advert on screen are kept here, and
 * afterUpdate advances them each frame. Every change is announced through post, which queues
 * events so that deliver handles them one by one, first to the listeners and then to the signals.
 * State is changed before the event is posted, so a listener that calls back in finds the network
 * already up to date.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace revline {
namespace {

// Neither token ordering before the other means both share one control block. This works for
// expired tokens too, and tells a new listener from a dead one that had the same address.
bool sameToken(const std::weak_ptr<char>& a, const std::weak_ptr<char>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

AdNetwork::AdNetwork(Engine& engine, AdSettings settings, bool automatic)
    : engine_(engine), settings_(std::move(settings)), automatic_(automatic) {}

// The engine removes its objects before its systems, so the overlay finds its objects gone.
AdNetwork::~AdNetwork() = default;

void AdNetwork::initialize(const std::string& gameId, bool testMode) {
    if (initialized_) {
        if (gameId != gameId_)
            engine_.log().warning("ads: already serving game " + gameId_ + "; initialise for game " + gameId +
                                  " ignored");
        return;
    }
    // An empty id leaves the network uninitialised, so a later call with a real id still takes
    // effect.
    if (gameId.empty()) {
        post({Event::Error, "initialise: no game id", AdResult::Failed});
        return;
    }
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    engine_.log().info("ads: serving game " + gameId + (testMode ? " in test mode" : ""));
    // Placements offered before this call are already in the list and are scheduled here;
    // offerPlacement schedules later ones itself.
    if (automatic_)
        for (const auto& p : settings_.placements) scheduleReady(p, settings_.readyDelaySeconds);
}

bool AdNetwork::registered(const Entry& e) const {
    for (const auto& l : listeners_)
        if (l.listener == e.listener && sameToken(l.token, e.token)) return true;
    return false;
}

void AdNetwork::prune() {
    std::erase_if(listeners_, [](const Entry& e) { return e.token.expired(); });
}

void AdNetwork::addListener(AdListener& listener) {
    // Dead entries go first, so one left at the address of this listener cannot linger beside the
    // new entry.
    prune();
    Entry e{&listener, listener.listenerToken()};
    if (!registered(e)) listeners_.push_back(e);
}

void AdNetwork::removeListener(AdListener& listener) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.listener == &listener || e.token.expired(); });
}

int AdNetwork::listenerCount() const {
    int n = 0;
    for (const auto& e : listeners_)
        if (!e.token.expired()) ++n;
    return n;
}

void AdNetwork::offerPlacement(const std::string& placementId, const std::string& title,
                               std::vector<AdPicture> pictures) {
    if (placementId.empty()) return;
    // An empty heading or picture list means no change, so a second offer can update one and keep
    // the other.
    if (!title.empty()) titles_[placementId] = title;
    if (!pictures.empty()) pictures_[placementId] = std::move(pictures);
    auto& served = settings_.placements;
    if (std::find(served.begin(), served.end(), placementId) != served.end()) return;
    served.push_back(placementId);
    if (initialized_ && automatic_) scheduleReady(placementId, settings_.readyDelaySeconds);
}

std::string AdNetwork::titleFor(const std::string& placementId) const {
    if (auto it = titles_.find(placementId); it != titles_.end()) return it->second;
    return AdOverlay::titleFor(placementId);
}

const std::vector<AdPicture>& AdNetwork::picturesFor(const std::string& placementId) const {
    const auto it = pictures_.find(placementId);
    // offerPlacement never stores an empty list, so a placement found here has at least one
    // picture; the rest use the shared reel.
    return it != pictures_.end() ? it->second : reel_;
}

bool AdNetwork::isReady(const std::string& placementId) const { return ready_.count(placementId) > 0; }

void AdNetwork::show(const std::string& placementId) {
    // A refused show posts a Finish without a Start, and leaves any advert already up untouched.
    if (showing_ || !isReady(placementId)) {
        post({Event::Finish, placementId, AdResult::Failed});
        return;
    }
    // Showing uses the advert up, so the placement must become ready again before its next show.
    ready_.erase(placementId);
    showing_ = placementId;
    engine_.input().releaseAll();
    engine_.input().setBlocked(this, true);
    notice_.reset();
    overlay_ =
        std::make_unique<AdOverlay>(engine_, titleFor(placementId), picturesFor(placementId), settings_.advertSeconds,
                                    settings_.skipAfterSeconds, testMode_, [this](AdResult r) { endShow(r); });
    post({Event::Start, placementId, AdResult::Failed});
}

void AdNetwork::endShow(AdResult result) {
    if (!showing_) return;
    // The id is copied because resetting showing_ destroys the string, and it is still needed for
    // the reload and the event.
    const std::string id = *showing_;
    showing_.reset();
    overlay_.reset();
    engine_.input().setBlocked(this, false);
    // However it was skipped (Skip, Escape, the pad's B), the player reads that nothing came of it.
    if (result == AdResult::Skipped) notice_ = std::make_unique<AdNotice>(engine_, AdNotice::skippedText);
    if (automatic_) scheduleReady(id, settings_.readyDelaySeconds);
    // Posted last, so a listener can show another ready placement from its finish call: showing_
    // is already clear.
    post({Event::Finish, id, result});
}

void AdNetwork::makeReady(const std::string& placementId) {
    // Drops a pending load, so a placement made ready by hand is not announced again when its time
    // comes.
    loading_.erase(placementId);
    ready_.insert(placementId);
    post({Event::Ready, placementId, AdResult::Failed});
}

void AdNetwork::finish(const std::string& placementId, AdResult result) {
    // Only the advert on screen is really closed. For another placement the events are posted and
    // the current advert stays up.
    if (showing_ && *showing_ == placementId) {
        endShow(result);
        return;
    }
    ready_.erase(placementId);
    if (automatic_) scheduleReady(placementId, settings_.readyDelaySeconds);
    post({Event::Start, placementId, AdResult::Failed});
    post({Event::Finish, placementId, result});
}

void AdNetwork::raiseError(const std::string& message) { post({Event::Error, message, AdResult::Failed}); }

void AdNetwork::scheduleReady(const std::string& placementId, float delay) {
    // Scheduling again replaces the earlier time, so a placement has one pending load at most. At
    // 40 s with a delay of 2 it is due at 42.
    loading_[placementId] = engine_.time().unscaledTime + delay;
}

void AdNetwork::afterUpdate() {
    if (showing_) {
        if (!overlay_ || overlay_->gone()) {
            endShow(AdResult::Failed);  // the advert was taken down under us
        } else {
            engine_.input().setBlocked(this, true);
            overlay_->tick(engine_.time().unscaledDeltaTime);
        }
    }
    if (notice_) {
        notice_->tick(engine_.time().unscaledDeltaTime);
        if (notice_->over()) notice_.reset();
    }
    const double now = engine_.time().unscaledTime;
    // The due ids are collected first because makeReady erases from loading_, and its listeners
    // may change the map further, which would break the loop over it.
    std::vector<std::string> due;
    for (const auto& [id, at] : loading_)
        if (at <= now) due.push_back(id);
    for (const auto& id : due) makeReady(id);
}

void AdNetwork::post(Event e) {
    queue_.push_back(std::move(e));
    // A listener that calls show from onAdsReady lands here: the Start waits until everyone has
    // had the Ready, so all see events in the same order.
    if (delivering_) return;  // the loop below delivers it after the current one
    delivering_ = true;
    while (!queue_.empty()) {
        Event next = std::move(queue_.front());
        queue_.pop_front();
        deliver(next);
    }
    delivering_ = false;
}

void AdNetwork::deliver(const Event& e) {
    // Listeners may add or remove entries while being called, so the loop runs over a copy. The
    // registered check against the live list skips those removed meanwhile.
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& entry : snapshot) {
        if (entry.token.expired() || !registered(entry)) continue;
        // The cast reads the listener object, so it must come after the token check has shown that
        // the object still exists.
        if (auto* c = dynamic_cast<const Component*>(entry.listener); c && c->gameObject().isDestroying()) continue;
        switch (e.kind) {
        case Event::Ready: entry.listener->onAdsReady(e.text); break;
        case Event::Error: entry.listener->onAdsError(e.text); break;
        case Event::Start: entry.listener->onAdsStart(e.text); break;
        case Event::Finish: entry.listener->onAdsFinish(e.text, e.result); break;
        }
    }
    prune();
    switch (e.kind) {
    case Event::Ready: placementReady.emit(e.text); break;
    case Event::Error: networkError.emit(e.text); break;
    case Event::Start: advertStarted.emit(e.text); break;
    case Event::Finish: advertFinished.emit(e.text, e.result); break;
    }
}

}  // namespace revline
