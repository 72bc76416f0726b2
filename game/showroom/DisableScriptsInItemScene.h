#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

// Lets one template serve both in play and on show: in the scene named `itemSelectionScene`
// (exact, case-sensitive) the behaviours in `scripts` are switched off.
class DisableScriptsInItemScene : public Component {
public:
    std::string itemSelectionScene;
    std::vector<Ref<Component>> scripts;

    void Start() override;
};

}  // namespace revline
