#pragma once
// Says why a map unlock is refused: bound before the unlock itself on the same button, it opens a
// message when the balance the unlock will check is too small ("The Dunes costs 20 diamonds. You
// have 3.").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class MapStatus;
class MessageBox;

class MapPriceNotice : public Component {
public:
    std::string mapName;  // what the player reads
    Ref<MapStatus> status;
    Ref<MessageBox> message;

    void Explain();
};

}  // namespace revline
