#include "game/driving/BalanceDisplay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Widgets.h"
#include "game/core/ProgressKeys.h"

namespace revline {

void BalanceDisplay::prepare(Counter& c, Text* gain) {
    if (!gain) return;
    c.home = gain->transform().localPosition();
    c.alpha = gain->color.a;
    gain->gameObject().setActive(false);
}

void BalanceDisplay::Start() {
    coins_.shown = prefs().getInt(keys::str(keys::Coins), 0);
    diamonds_.shown = prefs().getInt(keys::str(keys::Diamonds), 0);
    prepare(coins_, CoinsGain.get());
    prepare(diamonds_, DiamondsGain.get());
    follow(coins_, coins_.shown, CoinsText.get(), nullptr, 0);
    follow(diamonds_, diamonds_.shown, DiamondsText.get(), nullptr, 0);
}

void BalanceDisplay::Update() {
    // Real time: the "+1" reads the same behind the slowed pause.
    const float dt = time().unscaledDeltaTime;
    follow(coins_, prefs().getInt(keys::str(keys::Coins), 0), CoinsText.get(), CoinsGain.get(), dt);
    follow(diamonds_, prefs().getInt(keys::str(keys::Diamonds), 0), DiamondsText.get(), DiamondsGain.get(), dt);
}

void BalanceDisplay::follow(Counter& c, int balance, Text* amount, Text* gain, float dt) {
    if (amount) {
        std::string s = std::to_string(balance);
        if (amount->text != s) amount->text = std::move(s);
    }
    // Only a rise is news; a spend elsewhere (or a reset) just changes the number.
    if (balance > c.shown) {
        c.gain = c.left > 0 ? c.gain + (balance - c.shown) : balance - c.shown;
        c.left = GainSeconds;
    }
    c.shown = balance;
    if (!gain) return;
    if (c.left <= 0) return;
    c.left -= dt;
    GameObject& o = gain->gameObject();
    if (c.left <= 0) {
        o.setActive(false);
        return;
    }
    const float t = GainSeconds > 0 ? 1.0f - c.left / GainSeconds : 1.0f;  // 0 when it appears, 1 when gone
    std::string s = std::to_string(c.gain);
    s.insert(s.begin(), '+');
    if (gain->text != s) gain->text = std::move(s);
    gain->color.a = c.alpha * (t < 0.6f ? 1.0f : (1.0f - t) / 0.4f);
    gain->transform().setLocalPosition(c.home + Vec3(0, Rise * t, 0));
    o.setActive(true);
}

}  // namespace revline

using revline::BalanceDisplay;
REVLINE_COMPONENT(BalanceDisplay, field(&BalanceDisplay::CoinsText, "CoinsText"),
                  field(&BalanceDisplay::DiamondsText, "DiamondsText"), field(&BalanceDisplay::CoinsGain, "CoinsGain"),
                  field(&BalanceDisplay::DiamondsGain, "DiamondsGain"),
                  field(&BalanceDisplay::GainSeconds, "GainSeconds"), field(&BalanceDisplay::Rise, "Rise"))
