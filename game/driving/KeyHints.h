#pragma once
// The driving HUD's strip of key caps ("Esc Pause  R Upright ..."): each cap shows the button of
// its action on the device the player used last, as bound, and the strip closes up round caps of
// other widths. An action with nothing bound on that device leaves the strip.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Action.h"
#include "engine/ui/Widgets.h"

namespace revline {

struct KeyHint {
    Action action = Action::Pause;
    Ref<GameObject> cap;  // the key cap
    Ref<Text> name;  // on the cap: the button
    Ref<GameObject> label;  // what the action does, beside the cap
};

class KeyHints : public Component {
public:
    std::vector<KeyHint> hints;
    // Roughly one character of the caps' font, in reference pixels: caps are sized from it.
    float charWidth = 7.8f;

    void Start() override;
    void Update() override;

private:
    void layOut(const std::vector<std::string>& buttons);
    std::vector<std::string> inputs_;  // this frame's, kept to reuse the storage
    std::vector<std::string> shownInputs_;
    bool laidOut_ = false;
};

}  // namespace revline
