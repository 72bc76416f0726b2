#pragma once
#include "engine/core/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace revline {

// Opens and closes one panel from buttons (the showroom's settings and its confirmation panels).
class PanelSwitch : public Component {
public:
    Ref<GameObject> panel;
    Ref<AudioSource> sound;

    void open();
    void close();
};

}  // namespace revline
