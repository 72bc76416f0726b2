/*
 * Shows two stored balances as numbers and animates each rise. Start reads the balances, hides the
 * gain labels and subscribes to changes. After that the watch callback feeds show(), which writes
 * the number and starts a countdown, and Update runs fade() to move, dim and finally hide the
 * label. The two sides meet in the Counter: show() never touches the gain label itself.
 */
#include "game/driving/BalanceDisplay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Widgets.h"
#include "game/core/Balance.h"
#include "game/core/Balances.h"

namespace revline {

void BalanceDisplay::prepare(Counter& c, Text* gain) {
    if (!gain) return;
    // fade() works from this resting place and alpha each frame, so neither drifts from one gain
    // to the next.
    c.home = gain->transform().localPosition();
    c.alpha = gain->color.a;
    gain->gameObject().setActive(false);
}

void BalanceDisplay::Start() {
    const Balances balances(prefs());
    // Set before the first show(), or the opening balance would count as a rise from 0.
    coins_.shown = balances.get(Currency::Coins);
    diamonds_.shown = balances.get(Currency::Diamonds);
    prepare(coins_, CoinsGain.get());
    prepare(diamonds_, DiamondsGain.get());
    show(coins_, coins_.shown, CoinsText.get());
    show(diamonds_, diamonds_.shown, DiamondsText.get());
    balances_ = balances.watch([this](Currency currency, int balance) {
        if (currency == Currency::Coins) show(coins_, balance, CoinsText.get());
        else show(diamonds_, balance, DiamondsText.get());
    });
}

void BalanceDisplay::Update() {
    // Real time: the "+1" reads the same behind the slowed pause.
    const float dt = time().unscaledDeltaTime;
    fade(coins_, CoinsGain.get(), dt);
    fade(diamonds_, DiamondsGain.get(), dt);
}

void BalanceDisplay::show(Counter& c, int balance, Text* amount) {
    if (amount) amount->text = std::to_string(balance);
    // Only a rise is news; a spend elsewhere (or a reset) just changes the number.
    if (balance > c.shown) {
        // Subtracted as double, since a jump from -2000000000 to 2000000000 would overflow int.
        const int rise = balance::saturatedSum(0, static_cast<double>(balance) - c.shown);
        // A rise of 3 while "+5" still shows makes "+8" with the full time again; afterwards it
        // starts at "+3".
        c.gain = c.left > 0 ? balance::saturatedSum(c.gain, rise) : rise;
        c.left = GainSeconds;
    }
    c.shown = balance;
}

void BalanceDisplay::fade(Counter& c, Text* gain, float dt) {
    if (!gain || c.left <= 0) return;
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
    // Full strength up to t = 0.6, then linear to 0: at t = 0.8 the factor is 0.2 / 0.4 = 0.5.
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
