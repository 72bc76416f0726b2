#pragma once
// A championship: a race on each of its maps in turn, all at one difficulty and lap count, with
// points for every finish (10, 8, 6, 5, 4, 3, 2, 1 from the winner down, none for a car that did
// not finish) and standings by points. The store keeps it under "Championship" as one line of
// JSON, written in the same commit as the race that adds a round, so it survives any restart.
// Once its last round is in it stays, finished, until the next championship starts.
#include <optional>
#include <string>
#include <vector>

namespace revline {

class PrefsStore;

class ChampionshipRecord {
public:
    static constexpr int kPoints[] = {10, 8, 6, 5, 4, 3, 2, 1};
    // The name the race director gives a player's car, and what tables show for it.
    static constexpr const char* kPlayer = "Player";
    static constexpr const char* kPlayerShown = "You";

    struct Driver {
        std::string name;
        std::string car;  // the one it drove last
        std::vector<int> finishes;  // one a round: the position, 0 when it did not finish
        int points() const;
    };
    struct Standing {
        const Driver* driver = nullptr;
        int position = 0;
        int points = 0;
    };
    // One car's result in a round.
    struct Finish {
        std::string driver;
        std::string car;
        int position = 0;  // 0: did not finish
    };

    std::vector<std::string> rounds;  // the maps' scenes, in the order they are raced
    std::string difficulty = "Normal";
    int laps = 3;
    bool catchUp = false;
    std::vector<Driver> drivers;  // in the order they first raced

    static int pointsFor(int position);

    int done() const;
    bool started() const { return !rounds.empty(); }
    bool over() const { return started() && done() >= static_cast<int>(rounds.size()); }
    // The map of the next round; empty once it is over.
    std::string nextRound() const;
    void addRound(const std::vector<Finish>& finishes);
    // By points; a tie goes to more wins, then more second places and so on, then to the better
    // last round.
    std::vector<Standing> standings() const;
    const Driver* driver(const std::string& name) const;
    // The player's place in the standings, 0 when the player has not raced.
    int playerPosition() const;

    std::string toText() const;
    // Empty with `problem` set for text that is not such a record.
    static std::optional<ChampionshipRecord> fromText(const std::string& text, std::string& problem);

    // The stored one, none when there is none; a damaged one is none too, with `problem` set.
    static std::optional<ChampionshipRecord> load(const PrefsStore& store, std::string& problem);
    void save(PrefsStore& store) const;
};

}  // namespace revline
