#pragma once
// The player's side of a race on a map. It starts the race a menu asked for (DriveStart passes it
// on): a single race of the stored lap count, or the championship's next round at the
// championship's difficulty and laps. Any race on the map ends the same way: once the player's
// finish is settled (the clock has passed the player's time with its penalty, so no car still out
// can beat it), or the race is over without the player, the result is paid once, in one commit
// with the map's best finish at that difficulty and, in a championship, the round (and at its end
// the championship's reward and prize). Then the results table shows, with RETRY and BACK TO
// GARAGE (a championship round: STANDINGS, then NEXT RACE). Until the next race the player's car
// is braked to a stop and its controls rest.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/ChampionshipRecord.h"
#include "game/driving/RaceDirector.h"

namespace revline {

class VehicleController;

class RaceMode : public Component {
public:
    // One car of the finished race: its entry in the director's list and where it was classified.
    struct Row {
        std::size_t entry = 0;
        int position = 0;
    };

    Ref<RaceDirector> race;
    Ref<GameObject> results;  // the results table, shown once the player's result is in
    Ref<GameObject> standings;  // the championship's standings, after a round
    // Coins by finishing position on Normal; Easy, Normal and Hard pay these times `difficultyScale`.
    std::vector<int> rewards{40, 28, 20, 14, 10, 7, 5, 3};
    std::vector<float> difficultyScale{0.5f, 1.0f, 1.5f};
    // Coins for the top of a championship's final standings (also times `difficultyScale`), and
    // the car that only winning one opens.
    std::vector<int> championshipRewards{250, 150, 100};
    std::string prizeCar;
    std::string prizeTitle;
    std::string garageScene = "Garage";
    float resultsDelay = 2;  // seconds from the settled finish to the table

    // State, for the HUD, the tables and scripts.
    bool championship = false;  // this race is a championship round
    bool settled = false;
    int result = 0;  // the player's classified position; 0 before it is settled or for no finish
    // Who `result` is of as the results say it: "You", or with two players the better placed one.
    std::string resultBy;
    int reward = 0;  // coins paid for it
    bool newBest = false;  // the best finish of this map at this difficulty
    int championshipPosition = 0;  // at the end of the championship this round ended
    int championshipReward = 0;
    bool prizeWon = false;

    void Start() override;
    void Update() override;

    // A single race of the stored laps, or (championshipRound) the stored championship's next round
    // when it is on this map (else a single race, with a warning).
    void startRace(bool championshipRound);

    // The race again from the grid, as it was set up. Not once a championship round is in.
    void Retry();
    bool canRetry() const;
    void ShowStandings();
    // The championship's next round, on its map.
    void NextRace();
    void BackToGarage();

    const std::vector<Row>& classification() const { return rows_; }
    // The championship this round belongs to, as it stands (with this round once settled).
    const ChampionshipRecord* record() const { return record_ ? &*record_ : nullptr; }
    // "You" for a player, the driver's name for a rival.
    static std::string shownName(const RaceDirector::Entry& e);
    static std::string shownName(const std::string& driver);
    int rewardFor(const std::vector<int>& table, int position, RaceDifficulty d) const;

private:
    RaceDirector* director();
    void follow(RaceDirector& r);
    void settle(RaceDirector& r, const RaceDirector::Entry& p);
    void addRound(RaceDirector& r);
    void logRound();
    // The player's car braked to a stop, its controls resting, until releaseCar().
    void holdCar(GameObject* car);
    void releaseCar();
    void show(const Ref<GameObject>& panel, bool on);

    std::vector<Row> rows_;
    std::optional<ChampionshipRecord> record_;
    int race_ = -1;  // the director's start count this state belongs to
    float sinceSettled_ = -1;
    Ref<VehicleController> held_;
    bool heldInput_ = true;
};

}  // namespace revline
