#pragma once
// The customisation garage: a car chooser and three tuning components that keep each choice in
// the progress store under the car's index in the chooser's list ("<index>_Spoiler", ...).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

class BodyTuning;
class PaintTuning;
class PerformancesTuning;
class Text;

// Shows one car of its list and tells the tuning components which car they work on. The choice
// is stored under "CarSelected" and restored when the chooser first runs.
class CarSelect : public Component {
public:
    struct Cars {
        std::string name;  // a label for the scene data
        Ref<GameObject> CarMesh;
    };

    std::vector<Cars> carList;
    Ref<PaintTuning> Paint;
    Ref<BodyTuning> Body;
    Ref<PerformancesTuning> Performance;
    Ref<Text> Title;  // optional: shows the chosen car's name

    void Start() override;
    // A car outside the list is ignored.
    void SelectCar(int i);
    // The car on show (its index in carList, and its object), or -1 / null before the first choice.
    int shown() const { return shown_; }
    GameObject* carOnShow() const;

private:
    bool inList(int i) const { return i >= 0 && i < static_cast<int>(carList.size()); }
    void choose(int i, bool store);
    int shown_ = -1;
};

}  // namespace revline
