#pragma once
// Two players at one machine, from the menus. On the join screen each player presses a button on
// a device of their own (half the keyboard or a gamepad) and can leave again; then each picks a
// car from those owned (a locked car stays locked for both), then the map (open ones) and the
// mode. The drive goes to the map as a DriveRequest for two players, their devices seated.
// Escape / gamepad B climbs one step; from the join screen it closes the set-up.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Seat.h"
#include "engine/ui/MenuScreen.h"
#include "engine/ui/Widgets.h"
#include "game/core/DriveRequest.h"

namespace revline {

enum class TwoPlayerStep { Closed, Join, Player1Car, Player2Car, Map, Mode };

class TwoPlayerSetup : public Component {
public:
    struct CarChoice {
        std::string name;  // "CurrentCar" holds it
        std::string title;  // what the players read
        std::string lockKey;  // empty: open from the start; else open while it holds 0
        Ref<Button> button;
        Ref<Text> label;
    };
    struct MapChoice {
        std::string scene;
        Ref<Button> button;
        Ref<Text> label;
    };
    // One per player: the card, the device line and the line under it.
    struct Slot {
        Ref<Image> card;
        Ref<Text> device;
        Ref<Text> status;
    };

    Ref<GameObject> panel;
    Ref<GameObject> joinStep;
    Ref<GameObject> carStep;
    Ref<GameObject> mapStep;
    Ref<GameObject> modeStep;
    std::vector<Slot> Slots;
    Ref<Text> joinNote;
    Ref<Text> carHeading;
    Ref<Text> carNote;
    Ref<Text> modeTitle;
    Ref<MenuScreen> carScreen;
    Ref<MenuScreen> mapScreen;
    std::vector<CarChoice> Cars;
    std::vector<MapChoice> Maps;
    Ref<Button> timeTrialButton;
    Ref<Button> raceButton;
    Color joinedColor{0.12f, 0.62f, 0.35f, 1.0f};
    Color waitingColor{0.11f, 0.15f, 0.2f, 1.0f};

    // Where the set-up stands (read by scripts).
    TwoPlayerStep step = TwoPlayerStep::Closed;
    int joined = 0;
    int player1Car = -1;
    int player2Car = -1;
    std::string scene;

    // Opens on the join screen; OpenOn with a map starts the map step on it.
    void Open();
    void OpenOn(std::string map);
    void Back();
    void Continue();
    void PickCar(int index);
    void PickMap(std::string map);
    void FreeRoam();
    void TimeTrial();
    void Race();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    bool carOpen(int index) const;
    bool mapOpen(const std::string& map) const;

private:
    void go(TwoPlayerStep next);
    void join(const SeatDevices& devices);
    void leave(std::size_t slot);
    void seatJoined();
    void pollDevice(const SeatDevices& devices, const std::vector<std::string>& joinKeys,
                    const std::vector<std::string>& leaveKeys);
    std::optional<std::size_t> slotOf(const SeatDevices& devices) const;
    bool justJoined() const;
    bool hasRace() const;
    void drive(DriveMode mode);
    void showSlots();
    void showCars();
    void showMaps();
    void showModes();
    void focusOn(MenuScreen* screen, const Ref<Button>& button);

    std::array<std::optional<SeatDevices>, Seats::kMaxPlayers> players_;
    long joinFrame_ = -1;
    bool closing_ = false;
    std::string note_;
};

}  // namespace revline
