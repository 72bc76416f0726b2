/*
 * Checks which gear the automatic gearbox picks from revs, speed and pedals, how long it waits
 * between shifts, and how the torque curve reads between its points. Gears count up from 0 for
 * first, with -1 for reverse, and update() tells whether that step changed the gear.
 */
#include "engine/physics/AutomaticGearbox.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/TorqueCurve.h"

namespace revline::physics {
namespace {

TEST(AutomaticGearbox, PicksGearsFromRevsSpeedAndPedals) {
    VehicleSettings s;
    struct Case {
        const char* name;
        int startGear;
        VehicleInput input;
        float forwardSpeed;
        float rpm;
        int expectedGear;
    };
    // Throttle comes first in the input and brake second. Both shift points count as reached when
    // met exactly: upshiftRpm shifts up where one rpm less does not, and downshiftRpm shifts down.
    // Going into reverse needs the brake alone and a car that is nearly still or rolling back
    // slowly.
    const std::vector<Case> cases = {
        {"upshift at the shift point", 0, {1, 0, 0, 0}, 15.0f, s.upshiftRpm, 1},
        {"stays below the shift point", 0, {1, 0, 0, 0}, 15.0f, s.upshiftRpm - 1.0f, 0},
        {"no upshift past top gear", 4, {1, 0, 0, 0}, 60.0f, s.maxRpm, 4},
        {"downshift when revs drop", 3, {0, 0, 0, 0}, 20.0f, s.downshiftRpm, 2},
        {"first stays first at low revs", 0, {0, 0, 0, 0}, 2.0f, s.idleRpm, 0},
        {"brake at standstill reverses", 0, {0, 1, 0, 0}, 0.0f, s.idleRpm, -1},
        {"brake while rolling does not", 0, {0, 1, 0, 0}, 3.0f, s.idleRpm, 0},
        {"brake rolling back slowly reverses", 0, {0, 1, 0, 0}, -0.3f, s.idleRpm, -1},
        {"both pedals do not reverse", 0, {1, 1, 0, 0}, 0.0f, s.idleRpm, 0},
        {"throttle at standstill leaves reverse", -1, {1, 0, 0, 0}, 0.0f, s.idleRpm, 0},
        {"throttle while reversing fast keeps reverse", -1, {1, 0, 0, 0}, -5.0f, 3000.0f, -1},
        {"reverse never upshifts", -1, {0, 1, 0, 0}, -10.0f, s.maxRpm, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutomaticGearbox box(s);
        // Walk to the starting gear without waiting on the shift delay.
        while (box.gear() != c.startGear) {
            // Braking at a standstill leads into reverse, and throttle at the shift point climbs
            // one gear per update, so the loop ends only if these two moves work.
            if (c.startGear < 0) box.update({0, 1, 0, 0}, 0.0f, s.idleRpm, 1.0f);
            else box.update({1, 0, 0, 0}, 30.0f, s.upshiftRpm, 1.0f);
        }
        const bool changed = box.update(c.input, c.forwardSpeed, c.rpm, 1.0f);
        EXPECT_EQ(box.gear(), c.expectedGear);
        EXPECT_EQ(changed, c.expectedGear != c.startGear);
    }
}

TEST(AutomaticGearbox, WaitsTheShiftDelayBetweenShifts) {
    VehicleSettings s;
    s.shiftDelay = 0.5f;
    AutomaticGearbox box(s);
    EXPECT_TRUE(box.update({1, 0, 0, 0}, 20.0f, s.upshiftRpm, 0.02f));
    int shifts = 0;
    // At 0.02 s a step, the delay of 0.5 s takes 25 steps. These 24 reach 0.48 s and must not
    // shift; the next one reaches 0.5 s and does.
    for (int i = 0; i < 24; ++i) shifts += box.update({1, 0, 0, 0}, 20.0f, s.upshiftRpm, 0.02f) ? 1 : 0;
    EXPECT_EQ(shifts, 0);
    EXPECT_TRUE(box.update({1, 0, 0, 0}, 20.0f, s.upshiftRpm, 0.02f));
    EXPECT_EQ(box.gear(), 2);
    EXPECT_FLOAT_EQ(box.ratio(), s.gearRatios[2]);
    box.reset();
    EXPECT_EQ(box.gear(), 0);
}

TEST(TorqueCurve, InterpolatesAndHoldsPastTheEnds) {
    // The points are out of order, so the curve has to sort them. 1500 is halfway from 0.2 to 0.5,
    // which gives 0.35, and 3000 is halfway from 0.5 to 1.0, which gives 0.75.
    const TorqueCurve curve({{2000, 0.5f}, {1000, 0.2f}, {4000, 1.0f}});
    struct Case {
        float rpm;
        float factor;
    };
    for (const Case c :
         {Case{0, 0.2f}, Case{1000, 0.2f}, Case{1500, 0.35f}, Case{3000, 0.75f}, Case{4000, 1.0f}, Case{9000, 1.0f}}) {
        EXPECT_FLOAT_EQ(curve.factorAt(c.rpm), c.factor) << c.rpm;
    }
    // A curve without points leaves the torque as it is: factor 1 at any revs.
    EXPECT_FLOAT_EQ(TorqueCurve(std::vector<TorqueCurve::Point>{}).factorAt(3000), 1.0f);
}

}  // namespace
}  // namespace revline::physics
