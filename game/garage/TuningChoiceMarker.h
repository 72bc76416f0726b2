#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

// Shows which button of a tuning row holds the stored choice of the car being tuned: of `Marks`
// (one per button, in choice order) only the stored choice's is active, the first's when the stored
// value is outside the row. The store is read each frame, so the mark follows a click, a key and a
// change of car alike.
class TuningChoiceMarker : public Component {
public:
    std::vector<Ref<GameObject>> Marks;
    std::string Suffix;  // the key after the car's index, e.g. "_Spoiler"

    void Update() override;
};

}  // namespace revline
