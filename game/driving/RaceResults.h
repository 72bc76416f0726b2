#pragma once
// The results table of a race, filled as it opens and kept up to date while it shows (cars still
// out get their times as they come home): position, driver, car, total time with any penalty, best
// lap; the player's row stands out. Under it the player's finish and its coins, and the buttons
// of a single race (RETRY) or of a championship round (STANDINGS).
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "game/garage/CarTitles.h"

namespace revline {

class RaceMode;

class RaceResults : public Component {
public:
    struct Row {
        Ref<GameObject> row;
        Ref<Image> band;
        Ref<Text> position;
        Ref<Text> driver;
        Ref<Text> car;
        Ref<Text> time;
        Ref<Text> best;
    };

    Ref<RaceMode> mode;
    std::vector<Row> rows;
    Ref<Text> heading;
    Ref<Text> summary;
    Ref<GameObject> retryButton;  // a single race
    Ref<GameObject> standingsButton;  // a championship round
    std::vector<CarTitles::Title> carTitles;
    Color rowColor{1, 1, 1, 0.04f};
    Color playerColor{0.91f, 0.64f, 0.09f, 0.35f};

    void OnEnable() override;
    void LateUpdate() override;

private:
    void fill();
    std::string titleOf(const std::string& car) const;
};

}  // namespace revline
