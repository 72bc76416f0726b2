#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

// Body kit, spoiler and wheel set of the car being tuned: one entry of each part list is shown,
// and what is shown is always what the store holds for that car.
class BodyTuning : public Component {
public:
    struct Cars {
        std::string name;  // a label for the scene data
        std::vector<Ref<GameObject>> Kits;
        std::vector<Ref<GameObject>> Spoilers;
        std::vector<Ref<GameObject>> Wheels;
    };

    std::vector<Cars> CarList;
    int CarSelected = 0;
    int KitSelected = 0;
    int SpoilerSelected = 0;
    int WheelsSelected = 0;

    // Requests outside the car's lists are ignored.
    void SetCarSelected(int car);
    void SetKit(int kit);
    void SetSpoiler(int spo);
    void SetWheels(int whe);
    // Reads the car's stored parts and shows them; a stored index outside its list shows entry 0.
    void LoadBodyTuning();

private:
    Cars* currentCar();
    void store(std::string_view suffix, int value, const std::vector<Ref<GameObject>> Cars::*list);
};

}  // namespace revline
