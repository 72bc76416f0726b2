#pragma once
// The customisation garage's Back: one step back through the menu, and from its main screen back
// to the scene it was entered from.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class MenuManager;

class MainMenuBack : public Component {
public:
    Ref<MenuManager> menu;
    std::string scene;

    void Back();
};

}  // namespace revline
