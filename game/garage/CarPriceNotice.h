#pragma once
// Fills in the garage's not-enough window when it opens: which currency is short, what the car on
// show costs and what the player has ("The Comet RS costs 120 coins. You have 45.").
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class CarTitles;
class MessageBox;

class CarPriceNotice : public Component {
public:
    Ref<CarTitles> cars;
    Ref<MessageBox> message;

    void OnEnable() override;
};

}  // namespace revline
