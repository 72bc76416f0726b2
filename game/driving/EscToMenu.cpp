#include "game/driving/EscToMenu.h"

#include <algorithm>

#include "engine/core/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/input/Seat.h"
#include "platform/vehicles/DrivePause.h"

namespace revline {

void EscToMenu::MakePause() {
    if (GameObject* panel = PauseMenu.get()) panel->setActive(IsPause);
    if (GameObject* hud = CarUI.get()) hud->setActive(!IsPause);
    if (SlowTime) engine().time().timeScale = IsPause ? SlowTimeAmount : 1.0f;
    DrivePause::of(engine()).hold(this, IsPause);
}

void EscToMenu::GoToGarage() {
    if (SlowTime) engine().time().timeScale = 1.0f;
    engine().requestSceneLoad(GarageScene);
}

void EscToMenu::Start() {
    padsSeen_ = input().padsConnected();
    MakePause();
}

void EscToMenu::setPaused(bool on) {
    if (IsPause == on) return;
    IsPause = on;
    if (SlowPitch) IsPitched = !IsPitched;
    MakePause();
}

// A controller pulled out mid-drive must not leave the car running with nobody at the wheel: the
// game pauses until one is back, unless the player resumes by hand first.
void EscToMenu::followPads() {
    const int pads = input().padsConnected();
    if (pads == 0 && padsSeen_ > 0 && !IsPause) {
        setPaused(true);
        pausedForPad_ = true;
        log().info("Controller disconnected: paused until it is plugged in again");
    } else if (pads > 0 && padsSeen_ == 0 && pausedForPad_) {
        setPaused(false);
        log().info("Controller connected: the drive goes on");
    }
    if (!IsPause || pads > 0) pausedForPad_ = false;
    padsSeen_ = pads;
    if (GameObject* notice = PadNotice.get(); notice && notice->activeSelf() != pausedForPad_)
        notice->setActive(pausedForPad_);
}

void EscToMenu::Update() {
    if (controls().pressed(Action::Pause)) setPaused(!IsPause);
    followPads();
    if (IsPitched) windDown();
    else if (!wound_.empty()) restorePitches();
}

void EscToMenu::OnDisable() { restorePitches(); }

// Disabled (a settings panel over the pause menu) the pause stands; gone, it ends.
void EscToMenu::OnDestroy() { DrivePause::of(engine()).hold(this, false); }

void EscToMenu::windDown() {
    const std::vector<AudioSource*> found = engine().findObjectsOfType<AudioSource>();
    Sources.assign(found.begin(), found.end());
    for (AudioSource* s : found) {
        auto it = std::find_if(wound_.begin(), wound_.end(), [s](const Wound& w) { return w.source.get() == s; });
        if (it == wound_.end()) {
            wound_.push_back(Wound{Ref<AudioSource>(s), s->pitch, s->pitch, s->pitch});
            it = wound_.end() - 1;
        } else if (s->pitch != it->written) {
            // Its owner set a new pitch: wind down from there, and give that one back later.
            it->before = s->pitch;
            it->logical = s->pitch;
        }
        it->logical *= SlowTimeAmount;
        it->written = std::max(it->logical, kMinPitch);
        s->pitch = it->written;
    }
    std::erase_if(wound_, [](const Wound& w) { return !w.source; });
}

void EscToMenu::restorePitches() {
    for (Wound& w : wound_)
        if (AudioSource* s = w.source.get(); s && s->pitch == w.written) s->pitch = w.before;
    wound_.clear();
}

}  // namespace revline

using revline::EscToMenu;
REVLINE_COMPONENT(EscToMenu, field(&EscToMenu::PauseMenu, "PauseMenu"), field(&EscToMenu::CarUI, "CarUI"),
                  field(&EscToMenu::GarageScene, "GarageScene"), field(&EscToMenu::IsPause, "IsPause"),
                  field(&EscToMenu::SlowTime, "SlowTime"), field(&EscToMenu::SlowTimeAmount, "SlowTimeAmount"),
                  field(&EscToMenu::SlowPitch, "SlowPitch"), field(&EscToMenu::IsPitched, "IsPitched"),
                  field(&EscToMenu::Sources, "Sources"), field(&EscToMenu::PadNotice, "PadNotice"),
                  op("MakePause", &EscToMenu::MakePause), op("GoToGarage", &EscToMenu::GoToGarage))
