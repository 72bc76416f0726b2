/*
 * Runs the championship panel from the record in the store, which is loaded afresh by both Play
 * and show, so no copy is held here. Play makes sure a record with a round left exists, writes the
 * drive request and loads that round's scene. StartOver deletes the record. The private show
 * redraws the texts and buttons and must run after a change to the record or to armed_.
 */
#include "game/menus/ChampionshipScreen.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ChampionshipRecord.h"
#include "game/core/DriveRequest.h"
#include "game/core/MapCatalogue.h"
#include "game/core/ProgressKeys.h"
#include "game/core/WidgetEdits.h"
#include "game/driving/RaceDirector.h"
#include "game/menus/ChampionshipTable.h"
#include "game/menus/LoadSceneButton.h"
#include "game/menus/RaceSetup.h"

namespace revline {

std::vector<std::string> ChampionshipScreen::openRounds() const {
    std::vector<std::string> rounds;
    for (const MapRecord& m : MapCatalogue::of(engine()).maps()) {
        // A map is open at 1 and locked when its key is missing. Cars work the other way round:
        // the prize car below is open at 0.
        const bool open = m.lockKey.empty() || prefs().getInt(m.lockKey, 0) == 1;
        if (open && !m.circuit.empty()) rounds.push_back(m.scene);
    }
    return rounds;
}

void ChampionshipScreen::Open() {
    // A first press of START OVER from an earlier visit must not count towards this one.
    armed_ = false;
    setShown(panel.get(), true);
    show();
}

void ChampionshipScreen::Close() { setShown(panel.get(), false); }

void ChampionshipScreen::OnEnable() { show(); }

void ChampionshipScreen::Play() {
    std::string problem;
    std::optional<ChampionshipRecord> c = ChampionshipRecord::load(prefs(), problem);
    if (!problem.empty()) log().warning("Championship record ignored: " + problem);
    // A finished championship is replaced just like a missing one.
    if (!c || c->over()) {
        ChampionshipRecord fresh;
        fresh.rounds = openRounds();
        // Leaves before saving, so with no map to race on the store and the panel stay as they
        // were.
        if (fresh.rounds.empty()) return;
        RaceDifficulty d = RaceDifficulty::Normal;
        RaceDirector::difficultyNamed(prefs().getString(keys::str(keys::RaceDifficulty), "Normal"), d);
        // Turned into the enum and back, so the record holds a name produced by RaceDirector and
        // not the raw stored text.
        fresh.difficulty = RaceDirector::difficultyName(d);
        // Three laps when nothing is stored; a number outside the limits moves to the nearer one.
        fresh.laps = std::clamp(prefs().getInt(keys::str(keys::RaceLaps), 3), RaceSetup::kMinLaps, RaceSetup::kMaxLaps);
        fresh.catchUp = prefs().getInt(keys::str(keys::RaceCatchUp), 0) == 1;
        // Saved before the scene loads, so the settings are fixed from here and the next Play
        // continues this record.
        fresh.save(prefs());
        log().info("Championship started: " + std::to_string(fresh.rounds.size()) + " rounds, " + fresh.difficulty);
        c = std::move(fresh);
    }
    // A round is certain to be left: the record is either under way or was just made with at least
    // one.
    const std::string next = c->nextRound();
    // Replaces the whole request, and does so before the load because the new scene reads it as it
    // starts.
    engine().shared<DriveRequest>() = DriveRequest{next, DriveMode::Race, true};
    Close();
    LoadSceneButton::load(*this, next);
}

void ChampionshipScreen::StartOver() {
    // The first press only arms the button and changes its label; the second one deletes.
    if (!armed_) {
        armed_ = true;
        show();
        return;
    }
    armed_ = false;
    prefs().deleteKey(keys::str(keys::Championship));
    log().info("Championship dropped");
    // The table may hold its own loaded copy and would go on showing the dropped championship
    // without a reload.
    if (ChampionshipTable* t = table.get()) t->reload();
    show();
}

void ChampionshipScreen::show() {
    std::string problem;
    const std::optional<ChampionshipRecord> c = ChampionshipRecord::load(prefs(), problem);
    const bool underWay = c && !c->over();
    const MapCatalogue& maps = MapCatalogue::of(engine());
    std::string summary;
    if (underWay) {
        // done() counts finished rounds, so with 2 of 5 done this reads "Round 3 of 5 next:".
        summary = "Round " + std::to_string(c->done() + 1) + " of " + std::to_string(c->rounds.size()) +
                  " next: " + maps.title(c->nextRound()) + "   (" + c->difficulty + ", " + std::to_string(c->laps) +
                  (c->laps == 1 ? " lap" : " laps") + (c->catchUp ? ", catch-up help" : "") + ")";
    } else {
        const std::vector<std::string> rounds = openRounds();
        summary = "A race on every map you have open, in turn:";
        for (std::size_t i = 0; i < rounds.size(); ++i) summary += (i ? ", " : " ") + maps.title(rounds[i]);
    }
    setText(summaryText, summary);
    setShown(options.get(), !underWay);
    setText(playLabel, underWay ? "CONTINUE: " + maps.title(c->nextRound()) : std::string("START CHAMPIONSHIP"));
    setShown(startOverButton.get(), underWay);
    setText(startOverLabel, armed_ ? "PRESS AGAIN TO DROP IT" : "START OVER");
    std::string prize = underWay ? std::string() : rewardsNote;
    int won = 0;
    // Wins are counted per difficulty: 2 on Easy and 1 on Normal are shown as 3.
    for (const char* d : {"Easy", "Normal", "Hard"}) won += prefs().getInt(keys::championshipsWon(d), 0);
    // Without a stored lock value the car reads as locked, so the prize is still offered.
    const bool prizeOpen = !prizeCar.empty() && prefs().getInt(keys::forCar(prizeCar, keys::IsLockedSuffix), 1) == 0;
    // Puts the gap only between parts, so the line never starts with spaces, whichever parts are
    // left out.
    const auto add = [&](const std::string& part) { prize += (prize.empty() ? "" : "   ") + part; };
    if (!prizeTitle.empty()) add(prizeOpen ? "Yours: the " + prizeTitle : "The champion wins the " + prizeTitle);
    if (won > 0) add("Championships won: " + std::to_string(won));
    setText(prizeText, prize);
}

}  // namespace revline

using revline::ChampionshipScreen;
REVLINE_COMPONENT(ChampionshipScreen, field(&ChampionshipScreen::panel, "panel"),
                  field(&ChampionshipScreen::table, "table"), field(&ChampionshipScreen::summaryText, "summaryText"),
                  field(&ChampionshipScreen::prizeText, "prizeText"), field(&ChampionshipScreen::options, "options"),
                  field(&ChampionshipScreen::playLabel, "playLabel"),
                  field(&ChampionshipScreen::startOverButton, "startOverButton"),
                  field(&ChampionshipScreen::startOverLabel, "startOverLabel"),
                  field(&ChampionshipScreen::prizeCar, "prizeCar"),
                  field(&ChampionshipScreen::prizeTitle, "prizeTitle"),
                  field(&ChampionshipScreen::rewardsNote, "rewardsNote"), op("Open", &ChampionshipScreen::Open),
                  op("Close", &ChampionshipScreen::Close), op("Play", &ChampionshipScreen::Play),
                  op("StartOver", &ChampionshipScreen::StartOver))
