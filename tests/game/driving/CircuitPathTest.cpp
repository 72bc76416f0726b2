#include "game/driving/CircuitPath.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace revline {
namespace {

// A 100 m square driven from (0, 0) along +X, then +Z, -X and -Z: a station every 10 m, so the
// lap is 400 m and the inside of the square lies on the left.
std::vector<CircuitPoint> square(float line = 0) {
    std::vector<CircuitPoint> points;
    const Vec3 corners[] = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 10; ++k) {
            CircuitPoint p;
            p.position = glm::mix(corners[side], corners[(side + 1) % 4], k / 10.0f);
            p.width = 12;
            p.line = line;
            p.speed = 30;
            points.push_back(p);
        }
    return points;
}

TEST(CircuitPath, LocatesAPointByDistanceAlongTheLapAndSideOfTheCentre) {
    const CircuitPath path(square());
    ASSERT_FALSE(path.empty());
    EXPECT_FLOAT_EQ(path.length(), 400);
    struct Case {
        Vec3 at;
        float distance;
        float lateral;
    } cases[] = {
        {{50, 0, -3}, 50, 3},  // right of the first side
        {{50, 7, 3}, 50, -3},  // left, and height does not matter
        {{102, 0, 30}, 130, 2},  // the second side runs along +Z: +X is its right
        {{30, 0, 101}, 270, 1},  // the third runs back along -X
        {{-1, 0, 5}, 395, 1},  // just before the line, on the last side
    };
    for (const Case& c : cases) {
        const CircuitPath::Place p = path.locate(c.at);
        EXPECT_NEAR(p.distance, c.distance, 1e-3) << c.at.x << ", " << c.at.z;
        EXPECT_NEAR(p.lateral, c.lateral, 1e-3) << c.at.x << ", " << c.at.z;
    }
}

TEST(CircuitPath, LooksOnlyWithinReachOfTheLastPlaceAndAcrossTheLine) {
    const CircuitPath path(square());
    // Near the end of the lap, a car a little over the line is found over it.
    const CircuitPath::Place end = path.locate({5, 0, 1});
    const CircuitPath::Place over = path.locate({2, 0, -1}, end, 10);
    EXPECT_NEAR(over.distance, 2, 1e-3);
    // A place found far away keeps the search on its own part of the lap.
    const CircuitPath::Place far = path.locate({50, 0, 95});
    const CircuitPath::Place local = path.locate({50, 0, 5}, far, 10);
    EXPECT_NEAR(local.distance, 250, 1e-3);
    EXPECT_NEAR(local.lateral, -95, 1e-3);  // far to the left of that side
    EXPECT_NEAR(path.locate({50, 0, 5}).distance, 50, 1e-3);
}

TEST(CircuitPath, MeasuresTheShortWayRoundTheLap) {
    const CircuitPath path(square());
    EXPECT_FLOAT_EQ(path.ahead(390, 10), 20);
    EXPECT_FLOAT_EQ(path.ahead(10, 390), -20);
    EXPECT_FLOAT_EQ(path.ahead(100, 150), 50);
    EXPECT_FLOAT_EQ(path.wrap(-5), 395);
    EXPECT_FLOAT_EQ(path.wrap(405), 5);
}

TEST(CircuitPath, InterpolatesTheTrackAndTheRacingLineBetweenStations) {
    std::vector<CircuitPoint> points = square(2);
    points[2].line = -2;
    points[2].speed = 10;
    const CircuitPath path(std::move(points));
    const CircuitPath::Sample s = path.at(15);
    EXPECT_NEAR(s.centre.x, 15, 1e-4);
    EXPECT_NEAR(s.line, 0, 1e-4);
    EXPECT_NEAR(s.speed, 20, 1e-4);
    EXPECT_NEAR(s.width, 12, 1e-4);
    EXPECT_NEAR(glm::length(s.direction - Vec3(1, 0, 0)), 0, 1e-4);
    EXPECT_NEAR(glm::length(s.right - Vec3(0, 0, -1)), 0, 1e-4);
    // The racing line lies its offset to the right of the centre.
    EXPECT_NEAR(path.racingPoint(20).z, 2, 1e-4);
    EXPECT_NEAR(path.racingPoint(50).z, -2, 1e-4);
    // Half way round the corner the way has turned half way.
    const Vec3 corner = path.direction(100);
    EXPECT_NEAR(corner.x, std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(corner.z, std::sqrt(0.5f), 1e-4);
}

TEST(CircuitPath, FindsTheSlowestSpeedOnTheWayAhead) {
    std::vector<CircuitPoint> points = square();
    points[5].speed = 8;  // 50 m along
    points[39].speed = 12;  // 390 m along, before the line
    const CircuitPath path(std::move(points));
    EXPECT_FLOAT_EQ(path.slowest(41, 60), 8);
    EXPECT_FLOAT_EQ(path.slowest(51, 60), 8 + 22 * 0.1f);  // only the way out of the dip
    EXPECT_FLOAT_EQ(path.slowest(60, 80), 30);
    EXPECT_FLOAT_EQ(path.slowest(385, 405), 12);  // over the line
}

TEST(CircuitPath, CurvatureOfARoundLapIsOneOverItsRadius) {
    std::vector<CircuitPoint> points;
    for (int k = 0; k < 72; ++k) {
        const float a = k * 2 * 3.14159265f / 72;
        CircuitPoint p;
        p.position = {50 * std::cos(a), 0, 50 * std::sin(a)};
        points.push_back(p);
    }
    const CircuitPath path(std::move(points));
    for (float d : {0.0f, 60.0f, 200.0f}) EXPECT_NEAR(path.curvature(d), 1 / 50.0f, 1e-4) << d;
    EXPECT_NEAR(path.length(), 2 * 3.14159265f * 50, 0.2);
}

TEST(CircuitPath, TooFewOrCoincidentStationsMakeAnEmptyPath) {
    std::vector<CircuitPoint> two(2), still(5);
    two[1].position = {10, 0, 0};
    for (const auto& points : {two, still}) {
        const CircuitPath path(points);
        EXPECT_TRUE(path.empty());
        EXPECT_EQ(path.length(), 0);
        EXPECT_EQ(path.locate({1, 0, 1}).distance, 0);
        EXPECT_EQ(path.slowest(0, 10), 0);
        EXPECT_EQ(path.wrap(12), 0);
        EXPECT_EQ(path.ahead(3, 12), 0);
    }
}

}  // namespace
}  // namespace revline
