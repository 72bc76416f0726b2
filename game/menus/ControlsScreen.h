#pragma once
// The controls page: each action's two keys and two gamepad inputs, a button each. Pressing one
// waits for the key (or gamepad input) to put there, holding the menus' and the game's input back
// meanwhile; Escape, a click or a touch cancels, and so does gamepad B while a key is awaited.
// Delete empties the slot with the focus. An input that does two things shows in the conflict
// colour and the line under the table names it. Reset to defaults wants a second press. The
// bindings are the settings' (settings.json).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Action.h"
#include "engine/input/Bindings.h"
#include "engine/ui/Widgets.h"

namespace revline {

struct BindingRow {
    Action action = Action::Throttle;
    Ref<Text> caption;  // what the action does
    // Key 1, key 2, gamepad 1, gamepad 2: buttons whose child "Label" shows the input.
    std::vector<Ref<GameObject>> slots;
};

class ControlsScreen : public Component {
public:
    static constexpr int kSlotsPerRow = 4;

    std::vector<BindingRow> rows;
    // Shown while a press is awaited: the action, and what to press.
    Ref<GameObject> prompt;
    Ref<Text> promptTitle;
    Ref<Text> promptText;
    Ref<Text> promptHint;  // how to give up
    Ref<Text> conflictText;
    Ref<Text> resetLabel;
    Color slotColor{0.27f, 0.3f, 0.36f, 1};
    Color conflictColor{0.66f, 0.2f, 0.16f, 1};
    // How long the reset button waits for its second press (unscaled seconds).
    float resetSeconds = 4;

    // `slot` counts along the rows: row * 4 + (0, 1 keys; 2, 3 gamepad).
    void Capture(int slot);
    void Clear(int slot);
    void ResetToDefaults();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The keys a player may bind: every key name but those the window keeps (F11, F12).
    static bool bindableKey(const std::string& key);

private:
    struct Place {
        Action action;
        InputDevice device;
        std::size_t slot;
    };
    std::optional<Place> placeOf(int slot) const;
    void takeCaptured();
    void stopWaiting();
    void put(const Place& place, const std::string& input);
    void bind(const std::string& input);
    void clearFocused();
    void disarmReset();
    void refresh(bool force);

    std::optional<int> waiting_;
    std::optional<float> resetArmedAt_;
    std::string resetCaption_;
    std::optional<Bindings> shown_;
};

}  // namespace revline
