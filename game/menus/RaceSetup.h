#pragma once
// The set-up of a race: laps (1 to 5), the rivals' difficulty and catch-up help, kept in the store
// as they are changed ("RaceLaps", "RaceDifficulty", "RaceCatchUp"), and the map's best finish at
// that difficulty. On the map choice Open(map) shows it for one map and Start races there; the
// settings screen carries one for the difficulty and catch-up alone. Each text shown is optional.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace revline {

class RaceSetup : public Component {
public:
    static constexpr int kMinLaps = 1;
    static constexpr int kMaxLaps = 5;

    Ref<GameObject> panel;  // shown by Open, hidden by Close
    Ref<Text> mapText;
    Ref<Text> lapsText;
    Ref<Text> difficultyText;
    Ref<Text> catchUpText;
    Ref<Text> bestText;
    std::string scene;  // the map to race on

    void Open(std::string map);
    void Close();
    void MoreLaps();
    void FewerLaps();
    // Round the three laps counts: 1, 2 ... 5, 1.
    void NextLaps();
    void NextDifficulty();
    void PreviousDifficulty();
    void ToggleCatchUp();
    // Loads the map with a race asked for.
    void Start();

    void OnEnable() override;

private:
    int laps() const;
    void setLaps(int n);
    void stepDifficulty(int by);
    void show();
};

}  // namespace revline
