/*
 * Takes the two-player setup from opening to a drive request inside the loaded Garage scene. Both
 * keyboard halves join, then each player picks a car, a map is picked and a mode is started. The
 * outcome is read from the setup's step, the engine's shared Seats and DriveRequest, and the
 * prefs. The calls follow the order of the steps, because a refused pick leaves the setup where it
 * was.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/input/Seat.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/DriveRequest.h"
#include "game/menus/TwoPlayerSetup.h"
#include "tests/GameEngine.h"
#include "tests/SceneLoading.h"

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60;

// One frame with the key down and one with it up, so a later tap of the same key starts from a
// released key.
void tap(Engine& e, const std::string& key) {
    e.input().setKey(key, true);
    e.frame(kFrame);
    e.input().setKey(key, false);
    e.frame(kFrame);
}

struct SetupWorld {
    std::unique_ptr<Engine> engine = test::gameEngine();
    TwoPlayerSetup* setup = nullptr;

    SetupWorld() {
        test::loadScene(*engine, "Garage");
        engine->frame(kFrame);
        setup = engine->findObjectOfType<TwoPlayerSetup>();
    }

    // Both keyboard halves join and go on to the cars.
    void joinHalves() {
        setup->Open();
        engine->frame(kFrame);
        // The order of the taps decides the seats: the left half becomes player 0 and the right
        // half player 1.
        tap(*engine, "e");
        tap(*engine, "right ctrl");
        setup->Continue();
    }
};

TEST(TwoPlayerSetup, TheDriveAskedForCarriesBothCarsTheMapTheModeAndTheSeatsJoined) {
    SetupWorld w;
    ASSERT_NE(w.setup, nullptr);
    w.joinHalves();
    ASSERT_EQ(w.setup->step, TwoPlayerStep::Player1Car);
    const Seats& seats = w.engine->shared<Seats>();
    ASSERT_EQ(seats.count(), 2u);
    EXPECT_EQ(seats.player(0).devices, SeatDevices::keyboardHalf(KeyboardSide::Left));
    EXPECT_EQ(seats.player(1).devices, SeatDevices::keyboardHalf(KeyboardSide::Right));

    // The same call serves both players in turn: car 1 goes to the first, car 0 to the second.
    w.setup->PickCar(1);
    w.setup->PickCar(0);
    w.setup->PickMap("City");
    w.setup->Race();
    const DriveRequest& asked = w.engine->shared<DriveRequest>();
    EXPECT_EQ(asked.scene, "City");
    EXPECT_EQ(asked.mode, DriveMode::Race);
    EXPECT_FALSE(asked.championship);
    EXPECT_EQ(asked.players, 2);
    // The request carries the second player's car; the first player's is stored in the prefs, by
    // name and by index.
    EXPECT_EQ(asked.player2Car, 0);
    EXPECT_EQ(w.engine->prefs().getString("CurrentCar", ""), "Marlin");
    EXPECT_EQ(w.engine->prefs().getInt("CarSelected", -1), 1);
}

TEST(TwoPlayerSetup, NoDriveIsAskedWithALockedCarOrMapAndLeavingSeatsOnePlayerAgain) {
    SetupWorld w;
    w.joinHalves();
    // Each step's guard holds whatever calls it: the Bison is locked, Airport not bought.
    w.setup->PickCar(2);
    EXPECT_EQ(w.setup->step, TwoPlayerStep::Player1Car);
    w.setup->PickCar(0);
    w.setup->PickCar(2);
    EXPECT_EQ(w.setup->step, TwoPlayerStep::Player2Car);
    w.setup->PickCar(0);
    w.setup->PickMap("Airport");
    EXPECT_EQ(w.setup->step, TwoPlayerStep::Map);
    w.setup->FreeRoam();
    // The refused map left nothing to drive on, so FreeRoam fills in no scene.
    EXPECT_TRUE(w.engine->shared<DriveRequest>().scene.empty());

    for (int i = 0; i < 4; ++i) w.setup->Back();  // map, cars, join, closed
    EXPECT_EQ(w.setup->step, TwoPlayerStep::Closed);
    EXPECT_EQ(w.engine->shared<Seats>().count(), 1u);
    // Leaving also gives up the keyboard halves: the remaining player has default devices again.
    EXPECT_EQ(w.engine->shared<Seats>().player(0).devices, SeatDevices{});
}

}  // namespace
}  // namespace revline
