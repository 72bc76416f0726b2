/*
 * Shows one player's view of the race, reading the director and changing nothing in it. LateUpdate
 * decides whether the panel is visible, then updates the lights, the board and the large call
 * text. showLights must run before showCall, because it sets sinceGo_, which decides when "GO!"
 * appears. lastLight_ and sinceGo_ carry the light sequence between frames and are reset when
 * starts() changes.
 */
#include "game/driving/RaceHud.h"

#include <cmath>
#include <cstdio>

#include "engine/core/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/input/PlayerSeat.h"
#include "game/core/WidgetEdits.h"
#include "game/driving/LapHud.h"
#include "game/driving/PlayerCar.h"
#include "game/driving/RaceDirector.h"
#include "game/driving/RaceMode.h"

namespace revline {
namespace {

// The race entry of the player a HUD is for: with two players, its own player's car.
const RaceDirector::Entry* mine(const Component& hud, const RaceDirector& r) {
    // Falls back to the first player's entry when this player's car is not found or is not in the
    // race.
    if (const GameObject* car = playerCar(hud.engine(), PlayerSeat::of(hud.gameObject())))
        if (const RaceDirector::Entry* e = r.entryFor(*car)) return e;
    return r.playerEntry();
}

}  // namespace
std::string RaceHud::gapText(double seconds) {
    // Written as a negation so that NaN gives "--" as well as the negative value gap returns when
    // it has no answer.
    if (!(seconds >= 0)) return "--";
    char buf[32];
    std::snprintf(buf, sizeof buf, "+%.2f", std::min(seconds, 999.99));
    return buf;
}

void RaceHud::LateUpdate() {
    if (!race) race.reset(engine().findObjectOfType<RaceDirector>());
    const RaceDirector* r = race.get();
    const GameObject* hud = carUI.get();
    const RaceMode* m = mode.get();
    const bool resultsUp =
        m && ((m->results && m->results->activeInHierarchy()) || (m->standings && m->standings->activeInHierarchy()));
    const bool shown = r && r->state != RaceState::Idle && (!hud || hud->activeInHierarchy()) && !resultsUp;
    setShown(panel.get(), shown);
    if (!r) return;
    if (r->starts() != seenStart_) {
        seenStart_ = r->starts();
        // -1 means no light state seen yet, which keeps the first change silent; in sinceGo_ it
        // means GO has not come.
        lastLight_ = -1;
        sinceGo_ = -1;
    }
    const float dt = time().unscaledDeltaTime;
    // The lights and their beeps follow the race even behind the pause menu.
    showLights(*r);
    // Real time, so the green light runs out even when game time is slowed or stopped.
    if (sinceGo_ >= 0) sinceGo_ += dt;
    if (!shown) return;
    showBoard(*r);
    showCall(*r, dt);
    blink_ = r->wrongWay ? blink_ + dt : 0.0f;
    // With blinkSeconds at 0.5 the sign is on for half a second and off for the next; at 0 or less
    // it stays on.
    const bool on = r->wrongWay && (blinkSeconds <= 0 || std::fmod(blink_, 2 * blinkSeconds) < blinkSeconds);
    setShown(wrongWay.get(), on);
}

void RaceHud::showLights(const RaceDirector& r) {
    const int count = static_cast<int>(lights.size());
    int lit = 0;  // red lights on; count + 1 for all green
    // Counting from 3, the numbers 3, 2, 1 light 1, 2, 3 lamps. A red count still in lastLight_
    // once the race runs means GO has just come. That holds for one frame only, since lastLight_
    // then changes to green or 0, and a HUD that first sees a race already running shows no GO.
    if (r.state == RaceState::Countdown) lit = std::clamp(r.countdownFrom - r.countdown + 1, 0, count);
    else if (r.state == RaceState::Running && lastLight_ > 0 && lastLight_ <= count) sinceGo_ = 0;
    const bool green = sinceGo_ >= 0 && sinceGo_ < goSeconds;
    if (green) lit = count + 1;
    if (lit != lastLight_) {
        AudioSource* s = beeps.get();
        const auto& clip = lit > count ? goClip : countClip;
        // Going dark makes no sound. The first red light beeps because the grid phase has already
        // moved lastLight_ from -1 to 0.
        if (s && clip && lit > 0 && lastLight_ >= 0) {
            s->setClip(clip);
            s->Play();
        }
        lastLight_ = lit;
    }
    for (int i = 0; i < count; ++i)
        if (Image* img = lights[static_cast<std::size_t>(i)].get())
            img->color = lit > count ? lightGreen : i < lit ? lightRed : lightOff;
    const bool before = r.state == RaceState::Grid || r.state == RaceState::Countdown;
    setShown(lightsPanel.get(), before || green);
}

void RaceHud::showBoard(const RaceDirector& r) {
    const RaceDirector::Entry* me = mine(*this, r);
    setShown(board.get(), me != nullptr);
    if (!me) return;
    const auto order = r.standings();
    setText(positionText, "P" + std::to_string(me->position));
    setText(ofText, "/" + std::to_string(order.size()));
    // The entry's lap is 0 until GO but shows as 1.
    const int lap = std::max(me->lap, 1);
    setText(lapText,
            me->finished ? "FINISHED" : "LAP " + std::to_string(std::min(lap, r.laps)) + "/" + std::to_string(r.laps));
    // The penalty has its own line, so the clock stops at the time on the line without it.
    const double clock = me->finished ? me->finishTime - me->penalty : r.raceTime;
    setText(timeText, LapHud::lapTimeText(static_cast<float>(clock)));
    setText(bestText, "BEST " + (me->bestLap > 0 ? LapHud::lapTimeText(me->bestLap) : std::string("-:--.--")));
    const bool racing = r.state == RaceState::Running && !me->finished;
    const auto at = static_cast<std::size_t>(me->position - 1);
    // Neighbours come from the standings by index, position 1 being index 0. Both stay null before
    // GO and after this player's finish, which blanks their lines.
    const RaceDirector::Entry* ahead = racing && at > 0 && at < order.size() ? order[at - 1] : nullptr;
    const RaceDirector::Entry* behind = racing && at + 1 < order.size() ? order[at + 1] : nullptr;
    setText(aheadText, ahead ? RaceMode::shownName(*ahead) + "  " + gapText(r.gap(*me, *ahead))
                             : std::string(racing && me->position == 1 ? "Leading" : ""));
    std::string behindLine;
    if (behind) {
        const std::string gap = gapText(r.gap(*behind, *me));
        // The sign is swapped for the car behind: "+1.50" becomes "-1.50", while "--" stays.
        behindLine = RaceMode::shownName(*behind) + "  " + (gap == "--" ? gap : "-" + gap.substr(1));
    }
    setText(behindText, behindLine);
    char penalty[48] = "";
    if (me->penalty > 0) std::snprintf(penalty, sizeof penalty, "+%.0f s JUMP START", me->penalty);
    setText(penaltyText, penalty);
    if (Text* t = penaltyText.get()) setShown(&t->gameObject(), me->penalty > 0);
}

void RaceHud::showCall(const RaceDirector& r, float) {
    const RaceDirector::Entry* me = mine(*this, r);
    std::string call;
    // The first match wins, so the countdown number comes before "GO!", and that before the finish
    // text. Otherwise the text is empty and its object hidden.
    if (r.state == RaceState::Countdown && r.countdown > 0) call = std::to_string(r.countdown);
    else if (sinceGo_ >= 0 && sinceGo_ < goSeconds) call = "GO!";
    else if (me && me->finished) call = "FINISHED  P" + std::to_string(me->position);
    setText(callText, call);
    if (Text* t = callText.get()) setShown(&t->gameObject(), !call.empty());
}

}  // namespace revline

using revline::RaceHud;
REVLINE_COMPONENT(RaceHud, field(&RaceHud::race, "race"), field(&RaceHud::mode, "mode"),
                  field(&RaceHud::carUI, "carUI"), field(&RaceHud::panel, "panel"), field(&RaceHud::board, "board"),
                  field(&RaceHud::positionText, "positionText"), field(&RaceHud::ofText, "ofText"),
                  field(&RaceHud::lapText, "lapText"), field(&RaceHud::timeText, "timeText"),
                  field(&RaceHud::bestText, "bestText"), field(&RaceHud::aheadText, "aheadText"),
                  field(&RaceHud::behindText, "behindText"), field(&RaceHud::penaltyText, "penaltyText"),
                  field(&RaceHud::wrongWay, "wrongWay"), field(&RaceHud::lightsPanel, "lightsPanel"),
                  field(&RaceHud::lights, "lights"), field(&RaceHud::callText, "callText"),
                  field(&RaceHud::beeps, "beeps"), field(&RaceHud::countClip, "countClip"),
                  field(&RaceHud::goClip, "goClip"), field(&RaceHud::lightOff, "lightOff"),
                  field(&RaceHud::lightRed, "lightRed"), field(&RaceHud::lightGreen, "lightGreen"),
                  field(&RaceHud::goSeconds, "goSeconds").within(0, 10),
                  field(&RaceHud::blinkSeconds, "blinkSeconds").within(0, 10))
