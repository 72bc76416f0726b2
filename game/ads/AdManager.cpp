/*
 * Carries an advert from request to reward. Awake settles which controller survives and offers the
 * map placements, Start then registers that controller with the network, and the show operations
 * ask for an advert by placement id. The outcome comes back through onAdsFinish, which tries the
 * fixed reward table first and the map catalogue second. The survivor sits in state shared per
 * engine; a copy is marked by copy_, which sends Start and OnDestroy down a different path.
 * Without a network the show operations do nothing.
 */
#include "game/ads/AdManager.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Widgets.h"
#include "game/core/Balances.h"
#include "game/core/MapCatalogue.h"
#include "game/core/ProgressKeys.h"
#include "game/garage/CarGarageManager.h"
#include "game/garage/CarsStatus.h"
#include "platform/ads/AdNetwork.h"

namespace revline {
namespace {

// Coins added for one finished free-coins advert: a balance of 20 becomes 25.
constexpr int kFreeCoins = 5;

// The placement is a pointer to member, so the table needs no controller to exist: the id is read
// from the instance when a result arrives, and a row can be recognised by which member it names.
struct Reward {
    const std::string AdManager::*placement;
    const char* finishMessage;
    const char* skipMessage;
};

// The order placements are matched in.
const Reward kRewards[] = {
    {&AdManager::interstitialADPlacementID, "Interstitial Ad Finished", "Interstitial Ad Skipped"},
    {&AdManager::rewardedVideoPlacementID, "RewardedVideo Ad Finished", "RewardedVideo Ad Skipped"},
    {&AdManager::freeCoinsPlacementID, "Gained Free Coins", "Skipped Free Coins"},
    {&AdManager::tryCarForFreePlacementID, "Try Car For Free Ad Finished", "Try Car For Free Ad Skipped"},
};

}  // namespace

AdManager* AdManager::instance(Engine& engine) { return engine.shared<Shared>().instance.get(); }

void AdManager::Awake() {
    if (AdNetwork* network = AdNetwork::of(engine())) gameId = network->settings().gameId;
    Ref<AdManager>& survivor = engine().shared<Shared>().instance;
    if (survivor && survivor.get() != this) {
        // Set before the destroy call, because OnDestroy reads it to tell a copy from the
        // survivor. Start reads it too: a copy that registered as a second listener would grant
        // the same reward again.
        copy_ = true;
        handOverTo(*survivor);
        engine().destroy(&gameObject());
        return;
    }
    survivor.reset(this);
    engine().dontDestroyOnLoad(&gameObject());
    offerMapAdverts();
}

// Overwrites even with empty references, so a field the new scene leaves unset does not keep
// pointing into the garage before it.
void AdManager::handOverTo(AdManager& survivor) {
    survivor.CoinTextUI = CoinTextUI;
    survivor.garage = garage;
    survivor.CoinDisplay = CoinDisplay;
    survivor.AllCarsParent = AllCarsParent;
    survivor.MapSelection = MapSelection;
}

// Changes just the calls aimed at this copy; other calls on the same button keep their targets.
void AdManager::rebindButtonsTo(AdManager& survivor) {
    for (Button* b : engine().findObjectsOfType<Button>(true))
        for (Call& call : b->onClick)
            if (call.target.get() == this) call.target.reset(&survivor);
}

void AdManager::Start() {
    if (copy_) return;
    AdNetwork* network = AdNetwork::of(engine());
    if (!network) return;
    // Registered before initialize, so a result or event raised during it already finds this
    // listener.
    network->addListener(*this);
    network->initialize(gameId, TestMode);
}

void AdManager::OnDestroy() {
    if (copy_) {
        // Now every object of this copy's scene is in the world; its buttons bound to this copy
        // would be left pointing at nothing.
        if (AdManager* survivor = instance(engine())) rebindButtonsTo(*survivor);
        // A copy never registered as a listener and never took the shared slot, so it has nothing
        // more to undo.
        return;
    }
    // The network must not keep calling a destroyed controller. Emptying the slot below lets the
    // next controller that wakes become the survivor.
    if (AdNetwork* network = AdNetwork::of(engine())) network->removeListener(*this);
    Ref<AdManager>& survivor = engine().shared<Shared>().instance;
    if (survivor.get() == this) survivor.reset();
}

// A request for an advert that is not ready is dropped without a message; nothing is queued for
// later.
void AdManager::showIfReady(const std::string& placementId) {
    AdNetwork* network = AdNetwork::of(engine());
    if (network && network->isReady(placementId)) network->show(placementId);
}

void AdManager::ShowIntersitialAd() { showIfReady(interstitialADPlacementID); }
void AdManager::ShowRewardedVideoAd() { showIfReady(rewardedVideoPlacementID); }
void AdManager::ShowFreeCoinsAd() { showIfReady(freeCoinsPlacementID); }
void AdManager::ShowTryCarForFreeAd() { showIfReady(tryCarForFreePlacementID); }
// This id and the next come from the catalogue at the moment of the call, the same catalogue
// grantTryMap searches when the advert ends.
void AdManager::ShowTryAirportForFreeAd() { showIfReady(MapCatalogue::of(engine()).paid(Currency::Coins).placement); }
void AdManager::ShowTryOffRoadForFree() { showIfReady(MapCatalogue::of(engine()).paid(Currency::Diamonds).placement); }

// The first matching row wins. For "rewardedVideoFC" the first two rows are passed over, the third
// logs "Gained Free Coins" and the coins are granted.
void AdManager::onAdsFinish(const std::string& placementId, AdResult result) {
    if (result == AdResult::Failed) return;
    for (const Reward& r : kRewards) {
        if (placementId != this->*r.placement) continue;
        if (result == AdResult::Skipped) {
            log().warning(r.skipMessage);
            return;
        }
        log().info(r.finishMessage);
        // The interstitial and plain rewarded rows exist for their log lines; they reach neither
        // branch and grant nothing.
        if (r.placement == &AdManager::freeCoinsPlacementID) grantFreeCoins();
        else if (r.placement == &AdManager::tryCarForFreePlacementID) grantTryCar();
        return;
    }
    grantTryMap(placementId, result);
}

// A map's try-for-free advert: one run on it, its stored lock left alone.
void AdManager::grantTryMap(const std::string& placementId, AdResult result) {
    const MapRecord* map = MapCatalogue::of(engine()).byPlacement(placementId);
    if (!map) return;
    // Failed results were dropped in onAdsFinish, so what is not skipped here has finished.
    if (result == AdResult::Skipped) {
        log().warning("Try " + map->scene + " For Free Ad Skipped");
        return;
    }
    log().info("Try " + map->scene + " For Free Ad Finished");
    engine().requestSceneLoad(map->scene);
}

// The network serves every map's advert, with the heading the player reads. Adverts show the
// game's own maps: a map's own advert its picture, every other advert each map in turn.
void AdManager::offerMapAdverts() {
    AdNetwork* network = AdNetwork::of(engine());
    if (!network) return;
    std::vector<AdPicture> reel;
    for (const MapRecord& map : MapCatalogue::of(engine()).maps()) {
        const std::string title = map.title.empty() ? map.scene : map.title;
        // A map with scene "Dunes" and no title goes into the reel as "Drive Dunes". A map without
        // a picture is left out of the reel but can still have its own advert, offered with an
        // empty picture list.
        if (!map.preview.empty()) reel.push_back({map.preview, "Drive " + title});
        std::vector<AdPicture> own;
        if (!map.preview.empty()) own.push_back({map.preview, title + ": one free run when the advert ends"});
        if (!map.placement.empty()) network->offerPlacement(map.placement, map.placementTitle, std::move(own));
    }
    network->setReel(std::move(reel));
}

void AdManager::grantFreeCoins() {
    const int coins = Balances(prefs()).add(Currency::Coins, kFreeCoins);
    // The garage and every other balance display follow the store by themselves.
    if (CoinTextUI) CoinTextUI->text = std::to_string(coins);
}

void AdManager::grantTryCar() {
    if (!AllCarsParent) return;
    // The children are copied into references first, so the loop does not depend on the parent's
    // child list staying unchanged, and a car that is gone by its turn is skipped.
    std::vector<Ref<GameObject>> cars;
    for (const auto& child : AllCarsParent->children()) cars.emplace_back(child.get());
    for (const Ref<GameObject>& car : cars) {
        if (!car || !car->activeSelf()) continue;
        log().info("Unlocked " + car->name + " beacuse of watching ad");
        // The unlock is a flag on the car's component; the store gets only the car's name. If
        // several cars are active, the last one's name stays as the current car.
        if (auto* status = car->getComponent<CarsStatus>()) status->isUnlockedByAd = true;
        prefs().setString(keys::str(keys::CurrentCar), car->name);
        if (MapSelection) MapSelection->setActive(true);
    }
}

}  // namespace revline

using revline::AdManager;
REVLINE_COMPONENT(AdManager, field(&AdManager::CoinTextUI, "CoinTextUI"), field(&AdManager::garage, "CGM"),
                  field(&AdManager::CoinDisplay, "CoinDisplay"), field(&AdManager::AllCarsParent, "AllCarsParent"),
                  field(&AdManager::MapSelection, "MapSelection"),
                  op("ShowIntersitialAd", &AdManager::ShowIntersitialAd),
                  op("ShowRewardedVideoAd", &AdManager::ShowRewardedVideoAd),
                  op("ShowFreeCoinsAd", &AdManager::ShowFreeCoinsAd),
                  op("ShowTryCarForFreeAd", &AdManager::ShowTryCarForFreeAd),
                  op("ShowTryAirportForFreeAd", &AdManager::ShowTryAirportForFreeAd),
                  op("ShowTryOffRoadForFree", &AdManager::ShowTryOffRoadForFree))
