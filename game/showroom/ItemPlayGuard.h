#pragma once
// The showroom's Play: opens the item's scene only for an item the player owns; otherwise it says
// why ("Buy this item first").
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class ItemManager;
class MessageBox;

class ItemPlayGuard : public Component {
public:
    Ref<ItemManager> manager;
    Ref<MessageBox> message;

    void play();
};

}  // namespace revline
