#pragma once
// Edits a HUD makes every frame, done only when they change something: an object shown or
// hidden changes the UI's shape, which is gathered again only after such a change.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace revline {

inline void setText(const Ref<Text>& ref, const std::string& value) {
    if (Text* t = ref.get(); t && t->text != value) t->text = value;
}

inline void setInteractable(const Ref<Button>& ref, bool on) {
    if (Button* b = ref.get(); b && b->interactable != on) b->interactable = on;
}

inline void setShown(GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->setActive(shown);
}

}  // namespace revline
