/*
 * Keeps a championship as one list of finishes per driver and derives the rest from it: points,
 * rounds done, the next map and the standings. addRound grows the lists together, so an index
 * means the same round for each driver and 0 marks a round missed. The record is stored as JSON
 * text under one key; reading it back checks the fields and refuses the whole record at the first
 * fault.
 */
#include "game/core/ChampionshipRecord.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"

namespace revline {

namespace {

// Shared by addRound, the tie-break in standings and the check in fromText; if they differed, a
// saved finish could be refused on reading.
constexpr int kMaxPosition = 64;
constexpr int kMaxLaps = 99;

bool knownDifficulty(const std::string& d) { return d == "Easy" || d == "Normal" || d == "Hard"; }

}  // namespace

// A missed round (0) and a position beyond the end of kPoints both score 0.
int ChampionshipRecord::pointsFor(int position) {
    constexpr int count = static_cast<int>(std::size(kPoints));
    return position >= 1 && position <= count ? kPoints[position - 1] : 0;
}

int ChampionshipRecord::Driver::points() const {
    int sum = 0;
    for (int p : finishes) sum += pointsFor(p);
    return sum;
}

// The longest finish list counts as the number of rounds run; with no drivers it is 0.
int ChampionshipRecord::done() const {
    std::size_t most = 0;
    for (const Driver& d : drivers) most = std::max(most, d.finishes.size());
    return static_cast<int>(most);
}

// With three rounds and one done, this is rounds[1], the second map. It is empty once all have
// been run.
std::string ChampionshipRecord::nextRound() const {
    const int next = done();
    return next < static_cast<int>(rounds.size()) ? rounds[static_cast<std::size_t>(next)] : std::string();
}

void ChampionshipRecord::addRound(const std::vector<Finish>& finishes) {
    // Taken before the lists grow; afterwards done() would already count the new round. Nothing
    // here compares it with the planned rounds, and fromText refuses more finishes than rounds, so
    // add one only while nextRound names a map.
    const std::size_t round = static_cast<std::size_t>(done());
    for (Driver& d : drivers) d.finishes.resize(round + 1, 0);
    for (const Finish& f : finishes) {
        auto it = std::find_if(drivers.begin(), drivers.end(), [&](const Driver& d) { return d.name == f.driver; });
        if (it == drivers.end()) {
            // A newcomer gets zeros for the rounds before: after two rounds the list starts as 0,
            // 0, 0 and the third entry is filled below.
            drivers.push_back(Driver{f.driver, f.car, std::vector<int>(round + 1, 0)});
            // push_back may move the drivers in memory, so the iterator is taken afresh.
            it = drivers.end() - 1;
        }
        it->car = f.car;
        // A position of 70 is kept as 64 and a negative one becomes 0, a missed round.
        it->finishes[round] = std::clamp(f.position, 0, kMaxPosition);
    }
}

// The standings point into drivers, so they are valid only while this record lives and its driver
// list is unchanged.
std::vector<ChampionshipRecord::Standing> ChampionshipRecord::standings() const {
    std::vector<Standing> out;
    for (const Driver& d : drivers) out.push_back(Standing{&d, 0, d.points()});
    const auto count = [](const Driver& d, int position) {
        return std::count(d.finishes.begin(), d.finishes.end(), position);
    };
    // The stable sort leaves drivers who tie on everything in list order; they still get different
    // positions.
    std::stable_sort(out.begin(), out.end(), [&](const Standing& a, const Standing& b) {
        if (a.points != b.points) return a.points > b.points;
        // Level on points, the driver with more wins leads, then more second places, and so on:
        // finishes 1 and 4 beat 2 and 2.
        for (int p = 1; p <= kMaxPosition; ++p)
            if (count(*a.driver, p) != count(*b.driver, p)) return count(*a.driver, p) > count(*b.driver, p);
        const int la = a.driver->finishes.empty() ? 0 : a.driver->finishes.back();
        const int lb = b.driver->finishes.empty() ? 0 : b.driver->finishes.back();
        // With equal counts the better latest finish leads: 2 then 1 beats 1 then 2. A missed
        // latest round ranks behind any real position, although 0 is the smaller number.
        return la != lb && la != 0 && (lb == 0 || la < lb);
    });
    for (std::size_t i = 0; i < out.size(); ++i) out[i].position = static_cast<int>(i) + 1;
    return out;
}

const ChampionshipRecord::Driver* ChampionshipRecord::driver(const std::string& name) const {
    for (const Driver& d : drivers)
        if (d.name == name) return &d;
    return nullptr;
}

// Gives 0 when the player is not among the drivers.
int ChampionshipRecord::playerPosition() const {
    for (const Standing& s : standings())
        if (s.driver->name == kPlayer) return s.position;
    return 0;
}

std::string ChampionshipRecord::toText() const {
    nlohmann::json people = nlohmann::json::array();
    for (const Driver& d : drivers) people.push_back({{"name", d.name}, {"car", d.car}, {"finishes", d.finishes}});
    const nlohmann::json j{
        {"rounds", rounds}, {"difficulty", difficulty}, {"laps", laps}, {"catchUp", catchUp}, {"drivers", people}};
    return j.dump();
}

std::optional<ChampionshipRecord> ChampionshipRecord::fromText(const std::string& text, std::string& problem) {
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // is refused below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    const auto fail = [&](const char* what) {
        problem = what;
        return std::nullopt;
    };
    if (!j.is_object()) return fail("not a record");
    ChampionshipRecord r;
    const auto rounds = j.find("rounds");
    if (rounds == j.end() || !rounds->is_array() || rounds->empty()) return fail("no rounds");
    for (const auto& s : *rounds) {
        if (!s.is_string() || s.get<std::string>().empty()) return fail("a round that names no map");
        r.rounds.push_back(s.get<std::string>());
    }
    const auto difficulty = j.find("difficulty");
    if (difficulty == j.end() || !difficulty->is_string() || !knownDifficulty(difficulty->get<std::string>()))
        return fail("no difficulty");
    r.difficulty = difficulty->get<std::string>();
    const auto laps = j.find("laps");
    // The type is tested before the range, so the comparisons see an integer and the later
    // conversion to int loses nothing.
    if (laps == j.end() || !laps->is_number_integer() || *laps < 1 || *laps > kMaxLaps) return fail("no laps");
    r.laps = laps->get<int>();
    const auto catchUp = j.find("catchUp");
    if (catchUp != j.end() && !catchUp->is_boolean()) return fail("catch-up is not true or false");
    // The one key that may be absent, which means false.
    r.catchUp = catchUp != j.end() && catchUp->get<bool>();
    const auto people = j.find("drivers");
    if (people == j.end() || !people->is_array()) return fail("no drivers");
    for (const auto& p : *people) {
        if (!p.is_object()) return fail("a driver that is not a record");
        const auto name = p.find("name"), car = p.find("car"), finishes = p.find("finishes");
        if (name == p.end() || !name->is_string() || car == p.end() || !car->is_string() || finishes == p.end() ||
            !finishes->is_array())
            return fail("a driver without name, car or finishes");
        Driver d{name->get<std::string>(), car->get<std::string>(), {}};
        for (const auto& f : *finishes) {
            if (!f.is_number_integer() || f < 0 || f > kMaxPosition) return fail("a finish that is no position");
            d.finishes.push_back(f.get<int>());
        }
        if (d.finishes.size() > r.rounds.size()) return fail("more finishes than rounds");
        // Names must be unique because driver() and addRound look drivers up by name and stop at
        // the first match.
        if (r.driver(d.name)) return fail("a driver twice");
        r.drivers.push_back(std::move(d));
    }
    // Every driver has a finish for every round run: one who missed a round has a 0 there.
    const std::size_t run = static_cast<std::size_t>(r.done());
    // Lists of 3 and 1 finishes both end up 3 long.
    for (Driver& d : r.drivers) d.finishes.resize(run, 0);
    return r;
}

std::optional<ChampionshipRecord> ChampionshipRecord::load(const PrefsStore& store, std::string& problem) {
    // Cleared first so the caller can tell the two empty results apart: no message means nothing
    // is stored, a message means the stored text was refused.
    problem.clear();
    const std::string text = store.getString(keys::str(keys::Championship), "");
    if (text.empty()) return std::nullopt;
    return fromText(text, problem);
}

void ChampionshipRecord::save(PrefsStore& store) const { store.setString(keys::str(keys::Championship), toText()); }

}  // namespace revline
