#pragma once
#include "engine/core/Component.h"

namespace revline {

// A diamond on the road: the player's car drives through it to add one to "Diamonds".
class Diamond : public Component {
public:
    // Working copy of the diamond balance, one per engine for every diamond.
    struct Count {
        int totalnoOfDiamonds = 0;
    };

    int totalnoOfDiamonds() const;
    void setTotalnoOfDiamonds(int n);

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool collected_ = false;  // two colliders of the car may enter in the same step
};

}  // namespace revline
