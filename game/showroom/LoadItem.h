#pragma once
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace revline {

// Places the item selected in showroom `managerIndex` at `itemPosition`, as a child of it.
// `items` holds one template per catalogue item, in the showroom's order.
class LoadItem : public Component {
public:
    int managerIndex = 0;
    Ref<Transform> itemPosition;
    std::vector<std::shared_ptr<Template>> items;

    void Start() override;
};

}  // namespace revline
