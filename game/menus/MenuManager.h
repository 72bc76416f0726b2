#pragma once
// The main menu: panels slide in and out along named paths instead of being switched on and off.
// Each operation is bound to one button; the back button climbs one step of the menu tree.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

class MenuManager : public Component {
public:
    enum class Menus {
        MainMenu = 0,
        CustomizeSelection = 1,
        TireCustom = 2,
        PaintCustom = 3,
        SusCustom = 4,
        Options = 5,
        LevelSelect = 6,
        NetworkSingle = 7,
        Network_ = 8,
        Modes = 9,
        Mode = 10,
    };

    struct Panels {
        Ref<GameObject> back;  // the top-left element
        Ref<GameObject> bottomBar;
        Ref<GameObject> arrowRight;
        Ref<GameObject> arrowLeft;
        Ref<GameObject> tirePanel;
        Ref<GameObject> paintPanel;
        Ref<GameObject> susPanel;
        Ref<GameObject> customTypes;  // the customisation type chooser
        Ref<GameObject> options;
        Ref<GameObject> levelSelect;
        Ref<GameObject> networkSingle;
        Ref<GameObject> network;
        Ref<GameObject> modes;
        Ref<GameObject> mode;
    };

    // The one level name that leads to the second network panel, letter for letter.
    static constexpr const char* kNetworkLevel = "staduim";
    static constexpr float kSlideSeconds = 0.1f;
    static constexpr float kStartDelay = 0.5f;

    Panels panels;

    void Start() override;

    void BackButton();
    void CustomizeButton();
    void TirePanelButton();
    void PaintPanelButton();
    void SusPanelButton();
    void Options();
    void LevelSelect();
    void Multiplayer();
    void Singleplayer();
    void LevelLoad(std::string lvl);

    Menus currentMenu() const { return currentMenu_; }
    void setCurrentMenu(Menus m) { currentMenu_ = m; }

private:
    Coroutine slideIn();
    void toModeFromNetwork();
    void slide(const Ref<GameObject>& object, const char* path);

    Menus currentMenu_ = Menus::MainMenu;
};

}  // namespace revline
