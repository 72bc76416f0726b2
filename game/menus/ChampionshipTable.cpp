/*
 * Draws championship standings, round results and the closing reward into a fixed set of widgets.
 * The record comes from the running race mode if one is set, else from a copy that reload takes
 * from the store. LateUpdate calls fill each frame, and fill compares the record's text with the
 * last one drawn to skip needless work. Whoever changes the stored record must call reload for the
 * copy to follow.
 */
#include "game/menus/ChampionshipTable.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/MapCatalogue.h"
#include "game/core/WidgetEdits.h"

namespace revline {
std::string ChampionshipTable::ordinal(int position) {
    // The last two digits are checked first for 11 to 13: 12 and 112 take "th", while 22 falls
    // through to its last digit and takes "nd".
    const int tens = position % 100, last = position % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : last == 1              ? "st"
                         : last == 2              ? "nd"
                         : last == 3              ? "rd"
                                                  : "th";
    return std::to_string(position) + suffix;
}

// The pointer is borrowed from the race mode or from stored_, so it should not be kept across a
// reload. Null means there is no championship to show.
const ChampionshipRecord* ChampionshipTable::record() const {
    if (const RaceMode* m = mode.get()) return m->record();
    return stored_ ? &*stored_ : nullptr;
}

void ChampionshipTable::OnEnable() { reload(); }

void ChampionshipTable::reload() {
    if (!mode) {
        std::string problem;
        stored_ = ChampionshipRecord::load(prefs(), problem);
    }
    // Forgetting the drawn text makes fill redraw even when the record reads the same as before.
    filled_.clear();
    fill();
}

void ChampionshipTable::LateUpdate() { fill(); }

void ChampionshipTable::fill() {
    const ChampionshipRecord* c = record();
    const std::string now = c ? c->toText() : std::string();
    // An empty filled_ never counts as up to date, which is what lets reload force a redraw.
    if (now == filled_ && !filled_.empty()) return;
    filled_ = now;
    const auto order = c ? c->standings() : std::vector<ChampionshipRecord::Standing>{};
    // Rows are matched to standings by index: spare rows are hidden, and drivers beyond the last
    // row are not shown.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const bool used = i < order.size();
        setShown(row.row.get(), used);
        if (!used) continue;
        const ChampionshipRecord::Driver& d = *order[i].driver;
        const bool me = d.name == ChampionshipRecord::kPlayer;
        setText(row.position, std::to_string(order[i].position));
        setText(row.driver, RaceMode::shownName(d.name));
        setText(row.points, std::to_string(order[i].points));
        // Points from the latest race only, already part of the total; a race that brought none
        // leaves the cell blank instead of "+0".
        const int last = d.finishes.empty() ? 0 : ChampionshipRecord::pointsFor(d.finishes.back());
        setText(row.gained, last > 0 ? "+" + std::to_string(last) : std::string());
        if (Image* band = row.band.get()) band->color = me ? playerColor : rowColor;
    }
    setShown(header.get(), !order.empty());
    if (!c) {
        setText(heading, "NO CHAMPIONSHIP UNDER WAY");
        std::string points;
        for (int p : ChampionshipRecord::kPoints) points += (points.empty() ? "" : ", ") + std::to_string(p);
        setText(rounds, "Points for each race: " + points + " from the winner down");
        // Trophy, reward and button are reset too, since an earlier record may have left them
        // showing.
        setShown(trophy.get(), false);
        setText(rewardText, "");
        setShown(nextButton.get(), false);
        return;
    }
    const MapCatalogue& maps = MapCatalogue::of(engine());
    const int done = c->done(), total = static_cast<int>(c->rounds.size());
    setText(heading, c->over() ? "FINAL STANDINGS  -  " + c->difficulty
                               : "STANDINGS AFTER ROUND " + std::to_string(done) + " OF " + std::to_string(total) +
                                     "  -  " + c->difficulty);
    const ChampionshipRecord::Driver* me = c->driver(ChampionshipRecord::kPlayer);
    std::string line;
    for (int i = 0; i < total; ++i) {
        if (!line.empty()) line += "    ";
        line += maps.title(c->rounds[static_cast<std::size_t>(i)]) + " ";
        // With 4 rounds and 2 done, rounds 0 and 1 show results, round 2 shows "next" and round 3
        // shows "-".
        if (i >= done) line += i == done ? "next" : "-";
        else {
            // Finishes are indexed by round. A missing entry counts as 0, and 0 is written as
            // "DNF".
            const int p =
                me && i < static_cast<int>(me->finishes.size()) ? me->finishes[static_cast<std::size_t>(i)] : 0;
            line += p > 0 ? "P" + std::to_string(p) : "DNF";
        }
    }
    setText(rounds, line);
    const int place = c->playerPosition();
    // The number of cup colours decides how many places earn a trophy: with three colours, places
    // 1 to 3 do. Places start at 1, hence the minus one in the lookup below.
    const bool cupWon = c->over() && place >= 1 && place <= static_cast<int>(cupColors.size());
    setShown(trophy.get(), cupWon);
    if (cupWon) {
        if (Image* i = cup.get()) i->color = cupColors[static_cast<std::size_t>(place - 1)];
        setText(trophyText, place == 1 ? "CHAMPION!" : ordinal(place) + " IN THE CHAMPIONSHIP");
    }
    std::string reward;
    // Coins and the prize car are known only to the race mode, so they appear only when the table
    // is attached to one.
    if (const RaceMode* m = mode.get(); m && c->over()) {
        if (m->championshipReward > 0) reward = "+" + std::to_string(m->championshipReward) + " coins";
        if (m->prizeWon && !m->prizeTitle.empty())
            reward += (reward.empty() ? "" : "   ") + m->prizeTitle + " is yours";
    } else if (c->over() && !cupWon && place > 0) {
        // Reached only without a race mode; a cup winner's place is already in the trophy text.
        reward = "You finished " + ordinal(place);
    }
    setText(rewardText, reward);
    setShown(nextButton.get(), !c->over());
    // nextRound is asked for only while a round is left.
    if (!c->over()) setText(nextLabel, "NEXT RACE: " + maps.title(c->nextRound()));
}

}  // namespace revline

using revline::ChampionshipTable;
REVLINE_RECORD(ChampionshipTable::Row, field(&ChampionshipTable::Row::row, "row"),
               field(&ChampionshipTable::Row::band, "band"), field(&ChampionshipTable::Row::position, "position"),
               field(&ChampionshipTable::Row::driver, "driver"), field(&ChampionshipTable::Row::points, "points"),
               field(&ChampionshipTable::Row::gained, "gained"))
REVLINE_COMPONENT(ChampionshipTable, field(&ChampionshipTable::mode, "mode"), field(&ChampionshipTable::rows, "rows"),
                  field(&ChampionshipTable::heading, "heading"), field(&ChampionshipTable::header, "header"),
                  field(&ChampionshipTable::rounds, "rounds"), field(&ChampionshipTable::trophy, "trophy"),
                  field(&ChampionshipTable::cup, "cup"), field(&ChampionshipTable::trophyText, "trophyText"),
                  field(&ChampionshipTable::rewardText, "rewardText"),
                  field(&ChampionshipTable::nextButton, "nextButton"),
                  field(&ChampionshipTable::nextLabel, "nextLabel"), field(&ChampionshipTable::rowColor, "rowColor"),
                  field(&ChampionshipTable::playerColor, "playerColor"),
                  field(&ChampionshipTable::cupColors, "cupColors"))
