/*
 * Fills the time trial's texts from a LapTimer, partly by polling and partly by listening. While
 * the panel shows, LateUpdate reads the lap, the next gate and the car's place, and MadeText keeps
 * a text from being formatted again while its numbers stand. Splits, lap results and medal changes
 * arrive through the callbacks that listenTo sets up; the first two set a text and a countdown,
 * which fade runs down. The callbacks read heard_, not timer, so a change of timer has to go
 * through listenTo.
 */
#include "game/driving/LapHud.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/PlayerSeat.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"
#include "game/core/WidgetEdits.h"
#include "game/driving/Checkpoint.h"
#include "game/driving/PlayerCar.h"

namespace revline {
// Rounds to hundredths before splitting, so the carry reaches the minutes: 59.996 s becomes 6000
// hundredths and reads 1:00.00, not 0:60.00. Negative times read 0:00.00.
std::string LapHud::lapTimeText(float seconds) {
    const long hundredths = std::lround(std::max(seconds, 0.0f) * 100.0f);
    if (hundredths >= 0) {
        // Shown afresh at every physics step of a lap: cheaper than a formatted print.
        const long s = hundredths / 100 % 60, h = hundredths % 100;
        std::string text = std::to_string(hundredths / 6000);
        // Not a terminated string, so append is given its length. With 6532 hundredths, s is 5 and
        // h is 32.
        const char rest[] = {':', char('0' + s / 10), char('0' + s % 10), '.', char('0' + h / 10), char('0' + h % 10)};
        return text.append(rest, sizeof rest);
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return buf;
}

std::string LapHud::differenceText(float seconds) {
    const long hundredths = std::lround(std::abs(seconds) * 100.0f);
    char buf[32];
    // The sign is chosen after rounding: -0.004 comes to 0 hundredths and reads +0.00.
    std::snprintf(buf, sizeof buf, "%c%ld.%02ld", seconds < 0 && hundredths > 0 ? '-' : '+', hundredths / 100,
                  hundredths % 100);
    return buf;
}

// The signed angle between two directions in the ground plane. Facing +z with the target towards
// +x gives atan2(1, 0), a quarter turn clockwise.
float LapHud::bearing(const Vec3& from, const Vec3& forward, const Vec3& target) {
    const Vec2 f(forward.x, forward.z);
    const Vec2 d(target.x - from.x, target.z - from.z);
    // With the car on the target's spot, or pointing straight up, there is no flat direction to
    // measure.
    if (glm::length(f) < 1e-4f || glm::length(d) < 1e-4f) return 0;
    return std::atan2(f.y * d.x - f.x * d.y, glm::dot(f, d));
}

// Keeps each dot's resting place, because pointArrow turns from there every frame; turning the
// current places would add one turn to the next.
void LapHud::Start() {
    if (GameObject* a = arrow.get())
        for (int i = 0; i < a->transform().childCount(); ++i)
            if (auto* rect = a->transform().child(i)->gameObject().getComponent<RectTransform>())
                dots_.emplace_back(rect, rect->anchoredPosition());
    listenTo(timer.get());
}

// held_ is a copy, so showLap need not read the store every frame; the watch refreshes it when the
// medal of the scene active now changes.
void LapHud::listenTo(LapTimer* t) {
    heard_.reset(t);
    laps_ = t ? t->lapFinished.connect([this](const LapTimer::LapResult& r) { lapFinished(r); }) : Connection();
    gates_ = t ? t->gateReached.connect([this](const LapTimer::Split& s) { gateReached(s); }) : Connection();
    held_ = t ? t->medalHeld() : Medal::None;
    const std::string medalKey = keys::medal(engine().activeScene().name);
    medalStored_ = prefs().watch([this, medalKey](const std::string& key) {
        if (key == medalKey && heard_) held_ = heard_->medalHeld();
    });
}

void LapHud::LateUpdate() {
    LapTimer* t = timer.get();
    if (t != heard_.get()) listenTo(t);  // pointed at another timer since
    const GameObject* hud = carUI.get();
    const bool shown = t && t->counting() && t->gateCount() > 0 && (!hud || hud->activeInHierarchy());
    setShown(panel.get(), shown);
    // The countdowns stand still while the panel is hidden, since fade runs only past this return.
    if (!shown) return;
    const float dt = time().unscaledDeltaTime;
    showLap(*t);
    fade(splitText.get(), splitLeft_, dt);
    fade(resultText.get(), resultLeft_, dt);
    pointArrow(*t);
}

void LapHud::showLap(const LapTimer& t) {
    setText(lapText, lap_.of({t.lapTime, 0, 0}, [&] { return lapTimeText(t.lapTime); }));
    setText(bestText, best_.of({t.bestLap, 0, 0}, [&] {
        return "BEST " + (t.bestLap > 0 ? lapTimeText(t.bestLap) : std::string("-:--.--"));
    }));
    const int last = t.gateCount() - 1;
    // nextGate is 0 both before the start and before the finish. Running tells them apart, so it
    // is tested first and belongs to the cache key.
    setText(gateText, gate_.of({t.running() ? 1.0 : 0.0, double(t.nextGate), double(last)}, [&]() -> std::string {
        if (!t.running()) return "Drive through the START gate";
        if (t.nextGate == 0) return "Next: FINISH";
        return "Next: gate " + std::to_string(t.nextGate) + " of " + std::to_string(last);
    }));

    const Medal held = held_;
    const Medal toWin = nextMedal(held);
    // Indexed by stored medal number, with a filler for none: holding bronze (1) makes silver,
    // targets[2], the next. A target of 0 leaves the hint out.
    const float targets[] = {0, t.bronzeTime, t.silverTime, t.goldTime};
    const float next = held < Medal::Gold ? targets[storedMedal(toWin)] : 0.0f;
    setText(medalText, medal_.of({double(storedMedal(held)), next, 0}, [&] {
        std::string medal = held > Medal::None ? medalName(held) + " medal won" : "No medal yet";
        if (held < Medal::Gold && next > 0) medal += "   next: " + medalName(toWin) + " " + lapTimeText(next);
        return medal;
    }));
}

void LapHud::showSplit(float difference) {
    Text* text = splitText.get();
    if (!text) return;
    text->text = differenceText(difference);
    text->color = difference < 0 ? aheadColor : difference > 0 ? behindColor : evenColor;
    splitLeft_ = splitSeconds;
}

void LapHud::gateReached(const LapTimer::Split& s) {
    if (s.compared) showSplit(s.difference);
}

void LapHud::lapFinished(const LapTimer::LapResult& r) {
    // The lap against the best before it, or nothing: the last gate's figure is old news.
    splitLeft_ = 0;
    // The timer updates bestLap before it emits, so the old best has to come from the result:
    // 61.80 after a best of 62.50 shows -0.70.
    if (r.previousBest > 0) showSplit(r.time - r.previousBest);
    const LapTimer* t = heard_.get();
    if (t) held_ = t->medalHeld();
    Text* text = resultText.get();
    if (!text || !t) return;
    std::string line = "Lap " + std::to_string(t->laps) + "  " + lapTimeText(r.time);
    if (r.best) line += r.previousBest > 0 ? "   NEW BEST" : "   FIRST LAP SET";
    // A reward means a medal newly won. A medal time that pays nothing is just named, and a lap
    // short of bronze gets the time it needs.
    if (r.reward > 0) line += "   " + medalName(r.medal) + " medal!  +" + std::to_string(r.reward) + " coins";
    else if (r.medal > Medal::None) line += "   " + medalName(r.medal) + " time";
    else if (t->bronzeTime > 0) line += "   Bronze needs " + lapTimeText(t->bronzeTime);
    text->text = line;
    resultLeft_ = resultSeconds;
}

// Counts down the caller's own field and hides the text in one step at 0.
void LapHud::fade(Text* text, float& left, float dt) {
    if (!text) return;
    left = std::max(0.0f, left - dt);
    setShown(&text->gameObject(), left > 0);
}

void LapHud::pointArrow(const LapTimer& t) {
    const Checkpoint* next = t.gate(t.nextGate);
    const GameObject* car = playerCar(engine(), PlayerSeat::of(gameObject()));
    GameObject* a = arrow.get();
    setShown(a, next && car);
    if (!next || !car) {
        setText(distanceText, "");
        return;
    }
    const Vec3 from = car->transform().position();
    const Vec3 to = next->transform().position();
    const float turn = bearing(from, car->transform().forward(), to);
    const float c = std::cos(turn), s = std::sin(turn);
    // Clockwise with y up: at a quarter turn a dot resting at (0, 10) moves to (10, 0).
    for (auto& [dot, rest] : dots_)
        if (RectTransform* r = dot.get()) r->setAnchoredPosition({rest.x * c + rest.y * s, -rest.x * s + rest.y * c});
    const float metres = glm::length(Vec2(to.x - from.x, to.z - from.z));
    // Whole metres are the cache key, so the text is made again only when the shown figure
    // changes.
    const int shown = static_cast<int>(std::lround(metres));
    setText(distanceText, distance_.of({double(shown), 0, 0}, [&] { return std::to_string(shown) + " m"; }));
}

}  // namespace revline

using revline::LapHud;
REVLINE_COMPONENT(LapHud, field(&LapHud::timer, "timer"), field(&LapHud::carUI, "carUI"),
                  field(&LapHud::panel, "panel"), field(&LapHud::lapText, "lapText"),
                  field(&LapHud::bestText, "bestText"), field(&LapHud::gateText, "gateText"),
                  field(&LapHud::medalText, "medalText"), field(&LapHud::splitText, "splitText"),
                  field(&LapHud::resultText, "resultText"), field(&LapHud::distanceText, "distanceText"),
                  field(&LapHud::arrow, "arrow"), field(&LapHud::aheadColor, "aheadColor"),
                  field(&LapHud::behindColor, "behindColor"), field(&LapHud::evenColor, "evenColor"),
                  field(&LapHud::splitSeconds, "splitSeconds"), field(&LapHud::resultSeconds, "resultSeconds"))
