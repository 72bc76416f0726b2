#pragma once
// The championship on the map choice. With none under way it offers a new one over every open map
// that has a circuit, in the catalogue's order, at the set-up's laps, difficulty and catch-up
// help (fixed for the whole championship); under way, the next round; either way the standings
// so far (`table`) and the prize. START OVER drops one under way, on a second press.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace revline {

class ChampionshipTable;

class ChampionshipScreen : public Component {
public:
    Ref<GameObject> panel;
    Ref<ChampionshipTable> table;
    Ref<Text> summaryText;
    Ref<Text> prizeText;
    Ref<GameObject> options;  // laps, difficulty, catch-up: shown while a new one would start
    Ref<Text> playLabel;
    Ref<GameObject> startOverButton;
    Ref<Text> startOverLabel;
    std::string prizeCar;  // the car only winning a championship opens
    std::string prizeTitle;
    std::string rewardsNote;  // what the top of the standings win, shown before a championship

    // The maps a new championship would race on now.
    std::vector<std::string> openRounds() const;

    void Open();
    void Close();
    // Continues the one under way, or starts a new one.
    void Play();
    void StartOver();

    void OnEnable() override;

private:
    void show();
    bool armed_ = false;  // START OVER pressed once
};

}  // namespace revline
