#pragma once
// Tells the player when their progress is not being saved (a read-only home, a store from a newer
// version, a full disk): a pop-up once per run, and the quit dialog's words kept true.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "game/menus/MessageBox.h"

namespace revline {

class SavingNotice : public Component {
public:
    static constexpr const char* kSaved = "Your progress is saved as you play.";
    static constexpr const char* kNotSaved =
        "Your progress is not being saved: what you win now is lost when you quit.";
    static constexpr const char* kHeading = "Progress not saved";

    // Opened, once per run, when the store keeps progress in memory only.
    Ref<MessageBox> notice;
    // The quit dialog's line about saving.
    Ref<Text> quitBody;

    void Update() override;
};

}  // namespace revline
