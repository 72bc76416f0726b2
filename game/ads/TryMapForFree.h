#pragma once
// The try-for-free advert button of one map; the AdManager grants the run. Its log lines name the
// map: "Dunes Unlocked For One Time".
#include <string>

#include "game/ads/RewardedAdButton.h"
#include "game/core/MapCatalogue.h"

namespace revline {

class TryMapForFree : public RewardedAdButton {
public:
    std::string map;  // the map's scene

protected:
    std::string finishMessage() const override { return map + " Unlocked For One Time"; }
    std::string skipMessage() const override { return "Saary Saar " + map + " locked Because You Skipped"; }
};

// The buttons of the two paid maps every garage has: scene data names each by its map, and each is
// fixed to that map.
template <Currency Paid>
class TryPaidMapForFree : public TryMapForFree {
public:
    TryPaidMapForFree() { map = MapCatalogue::builtIn(Paid).scene; }
};
using TryAirportForFree = TryPaidMapForFree<Currency::Coins>;
using TryOffRoadForFree = TryPaidMapForFree<Currency::Diamonds>;

}  // namespace revline
