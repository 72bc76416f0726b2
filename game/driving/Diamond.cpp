#include "game/driving/Diamond.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/Balance.h"

namespace revline {

int Diamond::totalnoOfDiamonds() const { return engine().shared<Count>().totalnoOfDiamonds; }
void Diamond::setTotalnoOfDiamonds(int n) { engine().shared<Count>().totalnoOfDiamonds = n; }

void Diamond::Start() { setTotalnoOfDiamonds(prefs().getInt("Diamonds", 0)); }

void Diamond::OnTriggerEnter(Collider& other) {
    if (collected_ || other.gameObject().tag() != "Player") return;
    collected_ = true;
    log().info("Player Collected Diamond");
    auto& count = engine().shared<Count>();
    count.totalnoOfDiamonds = balance::saturatedSum(count.totalnoOfDiamonds, 1);
    prefs().setInt("Diamonds", count.totalnoOfDiamonds);
    log().info("Total Diamonds " + std::to_string(count.totalnoOfDiamonds));
    engine().destroy(&gameObject());
}

}  // namespace revline

using revline::Diamond;
REVLINE_COMPONENT(Diamond,
                  prop<Diamond>("totalnoOfDiamonds", &Diamond::totalnoOfDiamonds, &Diamond::setTotalnoOfDiamonds))
