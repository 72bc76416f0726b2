/*
 * Runs the pause as one flag, IsPause, that the pause button and a lost gamepad both change
 * through setPaused. MakePause then applies the flag to the panels, the time scale and the drive
 * hold. Each Update handles the button first, then the gamepads, then the sounds, so a resume by
 * hand is already known when followPads decides whether its own pause still stands. Pitch changes
 * are kept per source in wound_, which is what lets restorePitches undo them.
 */
#include "game/driving/EscToMenu.h"

#include <algorithm>
#include <optional>

#include "engine/core/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/input/Seat.h"
#include "engine/ui/Widgets.h"
#include "platform/vehicles/DrivePause.h"

namespace revline {

// Applies IsPause as it stands and can be repeated without harm, so Start uses it to bring the
// scene in line with the flag's initial value. With SlowTime off the time scale is left alone.
void EscToMenu::MakePause() {
    if (GameObject* panel = PauseMenu.get()) panel->setActive(IsPause);
    if (GameObject* hud = CarUI.get()) hud->setActive(!IsPause);
    for (const Ref<GameObject>& other : PlayerHuds)
        if (GameObject* hud = other.get()) hud->setActive(!IsPause);
    if (SlowTime) engine().time().timeScale = IsPause ? SlowTimeAmount : 1.0f;
    // The hold is taken and released under this component's own pointer, the same one OnDestroy
    // uses to let go.
    DrivePause::hold(engine(), this, IsPause);
}

void EscToMenu::GoToGarage() {
    // The time scale belongs to the engine rather than to this component, so it goes back to
    // normal before the garage is asked for.
    if (SlowTime) engine().time().timeScale = 1.0f;
    engine().requestSceneLoad(GarageScene);
}

void EscToMenu::Start() {
    MakePause();
    // Nothing counts as seen before this first call, so it only notes which gamepads are present
    // and cannot report one as pulled out.
    followPads();
}

void EscToMenu::setPaused(bool on) {
    // Needed because IsPitched is flipped below, not assigned: a second call with the same value
    // would turn the wind-down the wrong way.
    if (IsPause == on) return;
    IsPause = on;
    if (SlowPitch) IsPitched = !IsPitched;
    MakePause();
}

bool EscToMenu::padPresent(std::size_t player) const {
    // A player whose devices include no gamepad counts as having none, so such a player can never
    // cause a pause. A pad number above 0 means that one gamepad; otherwise one connected gamepad
    // of whatever number is enough.
    const SeatDevices& d = engine().shared<Seats>().player(player).devices;
    if (!d.pads) return false;
    return d.pad > 0 ? input().padConnected(d.pad) : input().padsConnected() > 0;
}

namespace {

// "Player 2's controller", or the one player's.
std::string controllerOf(std::size_t player, std::size_t players) {
    return players < 2 ? "Controller" : "Player " + std::to_string(player + 1) + "'s controller";
}

}  // namespace

// A controller pulled out mid-drive must not leave the car running with nobody at the wheel: the
// game pauses until it is back, unless the players resume by hand first.
void EscToMenu::followPads() {
    const std::size_t players = engine().shared<Seats>().count();
    padSeen_.resize(players, false);
    padLost_.resize(players, false);
    std::optional<std::size_t> pulled, back;
    for (std::size_t i = 0; i < players; ++i) {
        const bool now = padPresent(i);
        // Only the change from present to absent counts. A gamepad that stays away after the
        // players resume by hand therefore does not pause the game again.
        if (padSeen_[i] && !now) {
            padLost_[i] = true;
            if (!pulled) pulled = i;
        }
        if (now && padLost_[i]) back = i;
        if (now) padLost_[i] = false;
        padSeen_[i] = now;
    }
    const auto lost = std::find(padLost_.begin(), padLost_.end(), true);
    if (pulled && !IsPause) {
        setPaused(true);
        // Set only when the lost gamepad caused the pause. If the game was already paused by hand,
        // plugging the gamepad back in does not resume it.
        pausedForPad_ = true;
        // The drive goes on only when no gamepad is still missing: if players 1 and 2 both lose
        // theirs, the return of one leaves the pause standing.
        log().info(controllerOf(*pulled, players) + " disconnected: paused until it is plugged in again");
    } else if (pausedForPad_ && lost == padLost_.end()) {
        setPaused(false);
        log().info(controllerOf(back.value_or(0), players) + " connected: the drive goes on");
    }
    // Covers a resume by hand: the pause no longer belongs to the gamepad, so its later return
    // changes nothing.
    if (!IsPause) pausedForPad_ = false;
    const bool notice = pausedForPad_ && lost != padLost_.end();
    if (notice && PadNoticeText && players > 1)
        PadNoticeText->text = controllerOf(static_cast<std::size_t>(lost - padLost_.begin()), players) +
                              " disconnected: plug it in again to drive on";
    if (GameObject* n = PadNotice.get(); n && n->activeSelf() != notice) n->setActive(notice);
}

void EscToMenu::Update() {
    if (anyPlayerPressed(input(), engine().shared<Seats>(), Action::Pause)) setPaused(!IsPause);
    followPads();
    if (IsPitched) windDown();
    else if (!wound_.empty()) restorePitches();
}

// IsPitched is kept, so if the component is enabled again while paused, the wind-down starts
// afresh from the restored pitches.
void EscToMenu::OnDisable() { restorePitches(); }

// Disabled (a settings panel over the pause menu) the pause stands; gone, it ends.
void EscToMenu::OnDestroy() { DrivePause::hold(engine(), this, false); }

void EscToMenu::windDown() {
    // Searched anew every frame, so a source that turns up during the pause joins the wind-down
    // from its own pitch.
    const std::vector<AudioSource*> found = engine().findObjectsOfType<AudioSource>();
    Sources.assign(found.begin(), found.end());
    for (AudioSource* s : found) {
        auto it = std::find_if(wound_.begin(), wound_.end(), [s](const Wound& w) { return w.source.get() == s; });
        if (it == wound_.end()) {
            wound_.push_back(Wound{Ref<AudioSource>(s), s->pitch, s->pitch, s->pitch});
            // Adding an entry may move the vector's storage, so the iterator is taken again.
            it = wound_.end() - 1;
        } else if (s->pitch != it->written) {
            // Its owner set a new pitch: wind down from there, and give that one back later.
            it->before = s->pitch;
            it->logical = s->pitch;
        }
        // The unclamped value carries the wind-down and only the written one is held at the
        // minimum. From pitch 1 at 0.3 the steps are 0.3, 0.09, 0.027 and 0.0081, the last written
        // as 0.01.
        it->logical *= SlowTimeAmount;
        it->written = std::max(it->logical, kMinPitch);
        s->pitch = it->written;
    }
    std::erase_if(wound_, [](const Wound& w) { return !w.source; });
}

void EscToMenu::restorePitches() {
    // An exact comparison works here because the pitch is the very value last written, unless
    // someone else has changed it.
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
                  field(&EscToMenu::PadNoticeText, "PadNoticeText"), field(&EscToMenu::PlayerHuds, "PlayerHuds"),
                  op("MakePause", &EscToMenu::MakePause), op("GoToGarage", &EscToMenu::GoToGarage))
