#pragma once
#include <string>

#include "engine/core/Component.h"

namespace revline {

// A pick-up that marks the showroom item `itemName` as owned when anything touches it.
class UnlockItem : public Component {
public:
    std::string itemName;

    void OnTriggerEnter(Collider& other) override;

private:
    bool used_ = false;
};

}  // namespace revline
