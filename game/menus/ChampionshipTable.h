#pragma once
// The championship's standings: position, driver, points and what the last round added, the
// player's row standing out, the rounds with the player's finish on each, and at the end the
// trophy (the top three get one) with what it paid. Filled from the map's race (`mode`) after a
// round, or from the store (the garage) each time it opens.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "game/core/ChampionshipRecord.h"
#include "game/driving/RaceMode.h"

namespace revline {

class ChampionshipTable : public Component {
public:
    struct Row {
        Ref<GameObject> row;
        Ref<Image> band;
        Ref<Text> position;
        Ref<Text> driver;
        Ref<Text> points;
        Ref<Text> gained;
    };

    Ref<RaceMode> mode;  // empty: the stored championship
    std::vector<Row> rows;
    Ref<Text> heading;
    Ref<GameObject> header;  // the columns' captions, shown over rows
    Ref<Text> rounds;
    Ref<GameObject> trophy;
    Ref<Image> cup;
    Ref<Text> trophyText;
    Ref<Text> rewardText;
    Ref<GameObject> nextButton;  // shown while rounds are left
    Ref<Text> nextLabel;
    Color rowColor{1, 1, 1, 0.04f};
    Color playerColor{0.91f, 0.64f, 0.09f, 0.35f};
    std::vector<Color> cupColors{{0.95f, 0.76f, 0.19f, 1}, {0.78f, 0.8f, 0.84f, 1}, {0.8f, 0.5f, 0.2f, 1}};

    static std::string ordinal(int position);

    // Reads the stored championship again (the garage's table, after it changed).
    void reload();

    void OnEnable() override;
    void LateUpdate() override;

private:
    const ChampionshipRecord* record() const;
    void fill();

    std::optional<ChampionshipRecord> stored_;
    std::string filled_;  // the record last shown, as text
};

}  // namespace revline
