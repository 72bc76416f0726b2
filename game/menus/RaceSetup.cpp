/*
 * Lets the player choose laps, difficulty and catch-up, then starts a race on the chosen map. Each
 * change is written to the store at once and show() reads it back into the texts, so the component
 * itself holds no choice but the map in `scene`. Open sets that map, and Start hands it on as a
 * drive request before loading.
 */
#include "game/menus/RaceSetup.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/DriveRequest.h"
#include "game/core/MapCatalogue.h"
#include "game/core/ProgressKeys.h"
#include "game/core/WidgetEdits.h"
#include "game/driving/RaceDirector.h"
#include "game/menus/LoadSceneButton.h"

namespace revline {

namespace {

constexpr int kDefaultLaps = 3;

}  // namespace

// Clamped on reading as well as on writing, so a stored 9 counts as 5 laps and a stored 0 as 1.
int RaceSetup::laps() const {
    return std::clamp(prefs().getInt(keys::str(keys::RaceLaps), kDefaultLaps), kMinLaps, kMaxLaps);
}

// The clamp is what stops MoreLaps at 5 and FewerLaps at 1; only NextLaps goes round.
void RaceSetup::setLaps(int n) {
    prefs().setInt(keys::str(keys::RaceLaps), std::clamp(n, kMinLaps, kMaxLaps));
    show();
}

void RaceSetup::MoreLaps() { setLaps(laps() + 1); }
void RaceSetup::FewerLaps() { setLaps(laps() - 1); }
void RaceSetup::NextLaps() { setLaps(laps() >= kMaxLaps ? kMinLaps : laps() + 1); }

void RaceSetup::stepDifficulty(int by) {
    RaceDifficulty d = RaceDifficulty::Normal;
    RaceDirector::difficultyNamed(prefs().getString(keys::str(keys::RaceDifficulty), "Normal"), d);
    // The added 3 keeps the sum from going negative: stepping back from 0 gives (0 - 1 + 3) % 3 =
    // 2, and forward from 2 gives 6 % 3 = 0. This needs the difficulties to be numbered 0 to 2.
    const int next = (static_cast<int>(d) + by + 3) % 3;
    prefs().setString(keys::str(keys::RaceDifficulty), RaceDirector::difficultyName(static_cast<RaceDifficulty>(next)));
    show();
}

void RaceSetup::NextDifficulty() { stepDifficulty(1); }
void RaceSetup::PreviousDifficulty() { stepDifficulty(-1); }

// Only a stored 1 counts as on; a missing value is off, so the first toggle turns it on.
void RaceSetup::ToggleCatchUp() {
    const bool on = prefs().getInt(keys::str(keys::RaceCatchUp), 0) == 1;
    prefs().setInt(keys::str(keys::RaceCatchUp), on ? 0 : 1);
    show();
}

// The map is set before show(), which needs it for the title and the best finish.
void RaceSetup::Open(std::string map) {
    scene = std::move(map);
    setShown(panel.get(), true);
    show();
}

void RaceSetup::Close() { setShown(panel.get(), false); }

// The request is stored before the load begins, so it is in place for the scene being loaded.
// Without a map nothing happens.
void RaceSetup::Start() {
    if (scene.empty()) return;
    engine().shared<DriveRequest>() = DriveRequest{scene, DriveMode::Race, false};
    Close();
    LoadSceneButton::load(*this, scene);
}

// Another copy of this component may have changed the same stored values while this one was
// disabled.
void RaceSetup::OnEnable() { show(); }

void RaceSetup::show() {
    RaceDifficulty d = RaceDifficulty::Normal;
    RaceDirector::difficultyNamed(prefs().getString(keys::str(keys::RaceDifficulty), "Normal"), d);
    const std::string difficulty = RaceDirector::difficultyName(d);
    const int n = laps();
    setText(lapsText, std::to_string(n) + (n == 1 ? " lap" : " laps"));
    setText(difficultyText, difficulty);
    setText(catchUpText, prefs().getInt(keys::str(keys::RaceCatchUp), 0) == 1 ? "On" : "Off");
    // A copy used only for settings has no map, so its map and best-finish texts are left alone.
    if (scene.empty()) return;
    setText(mapText, MapCatalogue::of(engine()).title(scene));
    // Finishes are kept per map and difficulty, so changing the difficulty changes this line too.
    // 0 stands for no finish; 2 shows as P2.
    const int best = prefs().getInt(keys::bestFinish(scene, difficulty), 0);
    setText(bestText, best > 0 ? "Best finish here on " + difficulty + ": P" + std::to_string(best)
                               : "No finish here on " + difficulty + " yet");
}

}  // namespace revline

using revline::RaceSetup;
REVLINE_COMPONENT(RaceSetup, field(&RaceSetup::panel, "panel"), field(&RaceSetup::mapText, "mapText"),
                  field(&RaceSetup::lapsText, "lapsText"), field(&RaceSetup::difficultyText, "difficultyText"),
                  field(&RaceSetup::catchUpText, "catchUpText"), field(&RaceSetup::bestText, "bestText"),
                  field(&RaceSetup::scene, "scene"), op("Open", &RaceSetup::Open), op("Close", &RaceSetup::Close),
                  op("MoreLaps", &RaceSetup::MoreLaps), op("FewerLaps", &RaceSetup::FewerLaps),
                  op("NextLaps", &RaceSetup::NextLaps), op("NextDifficulty", &RaceSetup::NextDifficulty),
                  op("PreviousDifficulty", &RaceSetup::PreviousDifficulty),
                  op("ToggleCatchUp", &RaceSetup::ToggleCatchUp), op("Start", &RaceSetup::Start))
