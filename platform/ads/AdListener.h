#pragma once
// What the ads network tells the game, and who it tells it to.
#include <memory>
#include <string>

namespace revline {

// How an advert ended.
enum class AdResult { Finished, Skipped, Failed };

// "finished", "skipped", "failed".
const char* adResultName(AdResult r);
// Parses the names above; false for anything else.
bool parseAdResult(const std::string& text, AdResult& out);

// Receives the network's notifications on the frame thread. The network holds listeners weakly:
// a listener that is destroyed without removing itself is simply never called again, and a
// component whose object is being destroyed is skipped.
class AdListener {
public:
    AdListener() : alive_(std::make_shared<char>(0)) {}
    AdListener(const AdListener&) = delete;
    AdListener& operator=(const AdListener&) = delete;
    virtual ~AdListener() = default;

    virtual void onAdsReady(const std::string& /*placementId*/) {}
    virtual void onAdsError(const std::string& /*message*/) {}
    virtual void onAdsStart(const std::string& /*placementId*/) {}
    virtual void onAdsFinish(const std::string& /*placementId*/, AdResult /*result*/) {}

    std::weak_ptr<char> listenerToken() const { return alive_; }

private:
    std::shared_ptr<char> alive_;
};

}  // namespace revline
