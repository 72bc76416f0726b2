/*
 * Rebuilds the whole results table from RaceMode's classification and the director's entries, both
 * when it is enabled and after every update while it shows. Nothing is cached between passes: each
 * row holds an index into the entries, and the entry behind it is read again, so late finishers'
 * times appear by themselves. The order and positions come from the moment the race was settled
 * and are not worked out again here.
 */
#include "game/driving/RaceResults.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "game/core/MapCatalogue.h"
#include "game/core/WidgetEdits.h"
#include "game/driving/LapHud.h"
#include "game/driving/RaceMode.h"

namespace revline {
namespace {

// Being out is tested first, so it wins over any finish. The penalty is only noted beside the
// finish time, not added here, and is rounded to whole seconds: 4.6 shows as "(+5 s)".
std::string totalTime(const RaceDirector::Entry& e) {
    if (e.out) return "DNF";
    if (!e.finished) return "racing";
    std::string t = LapHud::lapTimeText(static_cast<float>(e.finishTime));
    if (e.penalty > 0) t += " (+" + std::to_string(static_cast<int>(e.penalty + 0.5f)) + " s)";
    return t;
}

}  // namespace

// A car without an entry in carTitles is shown under its stored name.
std::string RaceResults::titleOf(const std::string& car) const {
    for (const CarTitles::Title& t : carTitles)
        if (t.car == car) return t.title;
    return car;
}

// Filling at once keeps the first visible frame from showing old or placeholder text.
void RaceResults::OnEnable() { fill(); }

void RaceResults::LateUpdate() { fill(); }

void RaceResults::fill() {
    const RaceMode* m = mode.get();
    const RaceDirector* r = m ? m->race.get() : nullptr;
    if (!m || !r) return;
    const auto& order = m->classification();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Rows beyond the number of classified cars are hidden, as is one whose index no longer
        // fits the entries. With 8 rows and 6 cars, the last two go.
        const bool used = i < order.size() && order[i].entry < r->entries().size();
        setShown(row.row.get(), used);
        if (!used) continue;
        const RaceDirector::Entry& e = r->entries()[order[i].entry];
        setText(row.position, std::to_string(order[i].position));
        setText(row.driver, RaceMode::shownName(e));
        setText(row.car, titleOf(e.carName));
        setText(row.time, totalTime(e));
        setText(row.best, e.bestLap > 0 ? LapHud::lapTimeText(e.bestLap) : std::string("--"));
        if (Image* band = row.band.get()) band->color = e.human() ? playerColor : rowColor;
    }
    const std::string difficulty = RaceDirector::difficultyName(r->difficulty);
    const std::string map = MapCatalogue::of(engine()).title(engine().activeScene().name);
    // In a championship the round number is the count of rounds done, which already includes this
    // race once it is settled: after the second race it reads "ROUND 2: ".
    setText(
        heading,
        (m->championship ? "ROUND " + std::to_string(m->record() ? m->record()->done() : 0) + ": " : std::string()) +
            map + "  -  " + difficulty + "  -  " + std::to_string(r->laps) + (r->laps == 1 ? " lap" : " laps"));
    const bool two = std::count_if(r->entries().begin(), r->entries().end(),
                                   [](const RaceDirector::Entry& e) { return e.human(); }) > 1;
    // A result of 0 means no player finished, so the wording depends only on whether there were
    // two of them.
    std::string line = m->result > 0 ? m->resultBy + " finished P" + std::to_string(m->result)
                       : two         ? "Neither player finished"
                                     : "You did not finish";
    if (m->reward > 0) line += "   +" + std::to_string(m->reward) + " coins";
    if (m->newBest) line += "   Best finish here on " + difficulty;
    setText(summary, line);
    // The two buttons exclude each other, since a settled championship round cannot be retried.
    setShown(retryButton.get(), !m->championship);
    setShown(standingsButton.get(), m->championship);
}

}  // namespace revline

using revline::RaceResults;
REVLINE_RECORD(RaceResults::Row, field(&RaceResults::Row::row, "row"), field(&RaceResults::Row::band, "band"),
               field(&RaceResults::Row::position, "position"), field(&RaceResults::Row::driver, "driver"),
               field(&RaceResults::Row::car, "car"), field(&RaceResults::Row::time, "time"),
               field(&RaceResults::Row::best, "best"))
REVLINE_COMPONENT(RaceResults, field(&RaceResults::mode, "mode"), field(&RaceResults::rows, "rows"),
                  field(&RaceResults::heading, "heading"), field(&RaceResults::summary, "summary"),
                  field(&RaceResults::retryButton, "retryButton"),
                  field(&RaceResults::standingsButton, "standingsButton"), field(&RaceResults::carTitles, "carTitles"),
                  field(&RaceResults::rowColor, "rowColor"), field(&RaceResults::playerColor, "playerColor"))
