#pragma once
// The advertising controller: starts the ads network, offers one show operation per placement and
// grants every advert reward, by the placement of the advert that finished, whoever showed it.
//
// One controller lives for the whole run. A copy that comes with a later load of the garage hands
// that garage's objects to the surviving controller, points the scene's buttons at it, and removes
// itself; so rewards always reach the garage that is loaded now, and never a destroyed one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/ads/AdListener.h"

namespace revline {

class Text;
class GameObject;
class CarGarageManager;

class AdManager : public Component, public AdListener {
public:
    // Class-wide state, kept per engine.
    struct Shared {
        Ref<AdManager> instance;
    };

    // Fixed when the controller is created; the id comes from the ads settings. The controller
    // always asks for real adverts.
    const bool TestMode = false;
    std::string gameId;
    const std::string interstitialADPlacementID = "video";
    const std::string rewardedVideoPlacementID = "rewardedVideo";
    const std::string freeCoinsPlacementID = "rewardedVideoFC";
    const std::string tryCarForFreePlacementID = "rewardedVideoTCFF";
    // Each map's try-for-free placement is its record's (MapCatalogue).

    // Objects of the garage that is loaded; empty while none is.
    Ref<Text> CoinTextUI;
    Ref<CarGarageManager> garage;
    // The garage menu's coin display. It follows the store like every balance display, so the
    // reward no longer writes into it; scenes that name one still load.
    Ref<Component> CoinDisplay;
    Ref<GameObject> AllCarsParent;
    Ref<GameObject> MapSelection;

    // The surviving controller of this engine, or null before the first one is created.
    static AdManager* instance(Engine& engine);

    void ShowIntersitialAd();
    void ShowRewardedVideoAd();
    void ShowFreeCoinsAd();
    void ShowTryCarForFreeAd();
    // The built-in coin map's and diamond map's try-for-free adverts.
    void ShowTryAirportForFreeAd();
    void ShowTryOffRoadForFree();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void onAdsFinish(const std::string& placementId, AdResult result) override;

private:
    void showIfReady(const std::string& placementId);
    void handOverTo(AdManager& survivor);
    void rebindButtonsTo(AdManager& survivor);
    void grantFreeCoins();
    void grantTryCar();
    void offerMapAdverts();
    void grantTryMap(const std::string& placementId, AdResult result);

    bool copy_ = false;
};

}  // namespace revline
