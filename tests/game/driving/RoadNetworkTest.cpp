/*
 * Checks nearestRoadPoint() on a small hand-made road network: which point it picks, at what
 * height, and which way along the road it faces. The table of cases runs against the network from
 * roads(), while the edge tests pass in their own lines with no points or just one. Throughout,
 * the expected direction is level, even on a sloping street.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/driving/RoadNetwork.h"

namespace revline {
namespace {

// Two streets crossing at the origin, one raised at its east end where a third starts north, and a
// closed square ring.
std::vector<RoadLine> roads() {
    // The first street climbs 10 over a length of 200, so at x = 50 its height is 150 / 200 * 10 =
    // 7.5 and at x = -50 it is 2.5. The ring does not repeat its first point: the flag closes it
    // from (200, 0, 300) back to (200, 0, 200).
    return {RoadLine{{{-100, 0, 0}, {100, 10, 0}}, false}, RoadLine{{{0, 0, -100}, {0, 0, 100}}, false},
            RoadLine{{{100, 10, 0}, {100, 10, 100}}, false},
            RoadLine{{{200, 0, 200}, {300, 0, 200}, {300, 0, 300}, {200, 0, 300}}, true}};
}

// The first pair is the car's place and heading as passed in, the second the road point and facing
// expected back.
struct Case {
    const char* what;
    Vec3 from, heading;
    Vec3 position, direction;
};

class NearestRoadPoint : public ::testing::TestWithParam<Case> {};

TEST_P(NearestRoadPoint, IsTheClosestFromAboveFacingTheNearerWay) {
    const Case& c = GetParam();
    const auto p = nearestRoadPoint(roads(), c.from, c.heading);
    // Stops the case here, as the lines below dereference the result.
    ASSERT_TRUE(p) << c.what;
    EXPECT_NEAR(p->position.x, c.position.x, 1e-3f) << c.what;
    EXPECT_NEAR(p->position.y, c.position.y, 1e-3f) << c.what;
    EXPECT_NEAR(p->position.z, c.position.z, 1e-3f) << c.what;
    EXPECT_NEAR(p->direction.x, c.direction.x, 1e-3f) << c.what;
    // Following the slope of the first street would give a y of about 0.05.
    EXPECT_NEAR(p->direction.y, 0.0f, 1e-6f) << c.what;
    EXPECT_NEAR(p->direction.z, c.direction.z, 1e-3f) << c.what;
}

// The facing is the way along the road that agrees best with the heading: (-0.9, 0, 0.4) against a
// street running (1, 0, 0) gives -0.9, so the car faces (-1, 0, 0). Where two streets end at (100,
// 10, 0), heading east scores -1 for turning back west and 0 for going north, so north wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearestRoadPoint,
    ::testing::Values(
        Case{"beside the east-west street, heading east", {50, 0, 8}, {1, 0, 0}, {50, 7.5f, 0}, {1, 0, 0}},
        Case{"same spot heading back west", {50, 0, 8}, {-0.9f, 0, 0.4f}, {50, 7.5f, 0}, {-1, 0, 0}},
        Case{"far under the map: the height is the road's, not the car's",
             {-50, -300, -3},
             {0, 0, 1},
             {-50, 2.5f, 0},
             {1, 0, 0}},
        Case{"past the end of a street: its end point, facing back into it",
             {-130, 0, 2},
             {-1, 0, 0},
             {-100, 0, 0},
             {1, 0, 0}},
        Case{"where two streets end together, the one that turns the car least",
             {120, 0, -5},
             {1, 0, 0},
             {100, 10, 0},
             {0, 0, 1}},
        Case{"nearer the north-south street, heading south-west", {6, 0, 60}, {-1, 0, -1}, {0, 0, 60}, {0, 0, -1}},
        Case{"on the closing side of the ring", {190, 0, 250}, {0, 0, 1}, {200, 0, 250}, {0, 0, 1}},
        Case{"outside a corner of the ring, heading on past it: along the next side, not off the corner",
             {310, 0, 190},
             {1, 0, 0},
             {300, 0, 200},
             {0, 0, 1}},
        Case{"a car pointing straight down is put facing north where the road allows",
             {190, 0, 250},
             {0, -1, 0},
             {200, 0, 250},
             {0, 0, 1}}));

// An empty network and a line without points both yield an empty result, not a point at the
// origin.
TEST(NearestRoadPointEdges, NoRoadsGiveNothing) {
    EXPECT_FALSE(nearestRoadPoint({}, {0, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(nearestRoadPoint({RoadLine{}}, {0, 0, 0}, {0, 0, 1}));
}

// A single point has no segment to take a direction from, so the heading is used with its y
// dropped: (0, 0.5, -1) becomes (0, 0, -1).
TEST(NearestRoadPointEdges, ALonePointKeepsTheCarsHeadingLevel) {
    const auto p = nearestRoadPoint({RoadLine{{{5, 1, 5}}, false}}, {40, -20, 0}, {0, 0.5f, -1});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->position, Vec3(5, 1, 5));
    EXPECT_NEAR(p->direction.z, -1.0f, 1e-5f);
    EXPECT_NEAR(p->direction.y, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace revline
