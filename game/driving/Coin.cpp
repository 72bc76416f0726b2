/*
 * Adds one to the coin balance when the player's car drives in, then removes the coin. The running
 * total lives in a Count shared through the engine, and each pick-up writes it straight to the
 * store.
 */
#include "game/driving/Coin.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/Balance.h"

namespace revline {

int Coin::totalnoOfCoins() const { return engine().shared<Count>().totalnoOfCoins; }
void Coin::setTotalnoOfCoins(int n) { engine().shared<Count>().totalnoOfCoins = n; }

// Every coin reloads the shared count as it starts; pick-ups already stored are therefore
// included.
void Coin::Start() { setTotalnoOfCoins(prefs().getInt("Coins", 0)); }

void Coin::OnTriggerEnter(Collider& other) {
    if (collected_ || other.gameObject().tag() != "Player") return;
    collected_ = true;
    log().info("Player Collected Coin");
    auto& count = engine().shared<Count>();
    count.totalnoOfCoins = balance::saturatedSum(count.totalnoOfCoins, 1);
    prefs().setInt("Coins", count.totalnoOfCoins);
    log().info("Total Coins " + std::to_string(count.totalnoOfCoins));
    engine().destroy(&gameObject());
}

}  // namespace revline

using revline::Coin;
REVLINE_COMPONENT(Coin, prop<Coin>("totalnoOfCoins", &Coin::totalnoOfCoins, &Coin::setTotalnoOfCoins))
