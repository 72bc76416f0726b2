/*
 * Checks moves along named paths, and the ease curves that time them, in an engine built entirely
 * in code. The fixture sets a panel at x = -800 and adds two paths; moveAlongPath looks a path up
 * by name and starts the move, and engine frames carry it on. The route begins where the object
 * stands and then runs through the path's points. At 60 frames a second a 0.1 s move takes 6
 * frames, and the frame counts below rest on that.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenMotion.h"
#include "platform/tween/TweenPath.h"

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Compares the whole text, so the tests using it also pin the wording of the message.
int countLines(Engine& e, LogLevel level, const std::string& text) {
    int n = 0;
    for (auto& l : e.log().lines())
        if (l.level == level && l.text == text) ++n;
    return n;
}

class TweenTest : public ::testing::Test {
protected:
    // Returns the object so that a test can change it afterwards, for example deactivate it. Names
    // need not be unique.
    GameObject* addPath(const std::string& name, std::vector<Vec3> points, bool closed = false) {
        GameObject* o = engine_.createObject(name);
        auto* p = o->addComponent<TweenPath>();
        p->points = std::move(points);
        p->closed = closed;
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(kFrame);
    }
    Vec3 at() const { return panel_->transform().localPosition(); }

    void SetUp() override {
        Transform* canvas = &engine_.createObject("Canvas")->transform();
        panel_ = engine_.createObject("Panel", canvas);
        // With Center_Trans the route is -800 to -400 to 0, two legs of 400, which makes the
        // halfway point easy to tell.
        panel_->transform().setLocalPosition({-800, 0, 0});
        addPath("Center_Trans", {{-400, 0, 0}, {0, 0, 0}});
        addPath("Center_Trans_R", {{0, 300, 0}, {0, 900, 0}});
    }

    Engine engine_{"", nullptr};
    GameObject* panel_ = nullptr;
};

// Compares axis by axis. Mid-move checks pass a tolerance of 1 unit on an 800 unit route; end
// points are compared exactly instead.
void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(TweenTest, EndsExactlyOnTheLastPointAfterItsTime) {
    moveAlongPath(*panel_, "Center_Trans", "linear", 0.1f);
    frames(3);
    // Halfway in time is halfway along the route from the start, through the first point.
    expectNear(at(), {-400, 0, 0}, 1.0f);
    frames(2);
    EXPECT_NE(at(), Vec3(0, 0, 0)) << "still moving one frame before the end";
    frames(1);
    EXPECT_EQ(at(), Vec3(0, 0, 0));
    frames(10);
    EXPECT_EQ(at(), Vec3(0, 0, 0)) << "stays put once done";
}

TEST_F(TweenTest, SlowsWithTheTimeScale) {
    engine_.time().timeScale = 0.3f;
    moveAlongPath(*panel_, "Center_Trans", "linear", 0.1f);
    // 0.1 s of game time at 0.3 is a third of a second: 20 frames.
    frames(19);
    // Each frame adds 0.005 s of game time, so after 19 frames 0.095 of 0.1 s has passed: 95% of
    // 800 units, or x = -40.
    EXPECT_LT(at().x, 0.0f);
    EXPECT_GT(at().x, -50.0f);
    frames(1);
    EXPECT_EQ(at(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, ANewMoveReplacesTheRunningOne) {
    moveAlongPath(*panel_, "Center_Trans", "linear", 0.1f);
    frames(3);
    const Vec3 mid = at();
    moveAlongPath(*panel_, "Center_Trans_R", "easeInOutQuad", 0.2f);
    // The new route is 500 units from (-400, 0, 0) to the first point plus 600 to the last. One of
    // 12 frames under easeInOutQuad covers about 1.4% of it, some 15 units; starting from the old
    // path's end would be a jump of 400.
    frames(1);
    // The new move starts from where the old one was, not from the old path's end.
    EXPECT_LT(glm::length(at() - mid), 100.0f);
    frames(11);
    EXPECT_EQ(at(), Vec3(0, 900, 0));
    frames(30);
    EXPECT_EQ(at(), Vec3(0, 900, 0)) << "the old move does not come back";
    // The second move must reuse or replace the first motion component; two of them would both
    // write the position.
    EXPECT_EQ(panel_->getComponents<TweenMotion>().size(), 1u);
}

TEST_F(TweenTest, AMissingPathWarnsAndLeavesTheObjectAlone) {
    moveAlongPath(*panel_, "Nowhere", "linear", 0.1f);
    frames(10);
    EXPECT_EQ(at(), Vec3(-800, 0, 0));
    EXPECT_EQ(countLines(engine_, LogLevel::Warning, "tween path \"Nowhere\" not found; \"Panel\" not moved"), 1);
}

TEST_F(TweenTest, AMissingPathDoesNotStopARunningMove) {
    moveAlongPath(*panel_, "Center_Trans", "linear", 0.1f);
    frames(2);
    moveAlongPath(*panel_, "Nowhere", "linear", 0.1f);
    // 2 + 4 = 6 frames: the running move still ends on time, so the failed lookup must leave it
    // untouched.
    frames(4);
    EXPECT_EQ(at(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, AnUnknownEaseRunsLinearWithOneWarning) {
    moveAlongPath(*panel_, "Center_Trans", "wobbly", 0.1f);
    frames(3);
    // Linear motion is at the halfway point after 3 of 6 frames, which shows that the fallback
    // keeps the given time too.
    expectNear(at(), {-400, 0, 0}, 1.0f);
    frames(3);
    EXPECT_EQ(at(), Vec3(0, 0, 0));
    EXPECT_EQ(countLines(engine_, LogLevel::Warning,
                         "unknown ease type \"wobbly\" for path \"Center_Trans\"; moving linearly"),
              1);
}

TEST_F(TweenTest, FindsAPathOnAnInactiveObjectAndTakesTheFirstOfAName) {
    // A single point is a valid path, since the route starts at the object itself. 0.05 s is 3
    // frames.
    GameObject* first = addPath("Twice", {{5, 5, 0}});
    first->setActive(false);
    addPath("Twice", {{7, 7, 0}});
    moveAlongPath(*panel_, "Twice", "linear", 0.05f);
    frames(3);
    EXPECT_EQ(at(), Vec3(5, 5, 0));
}

TEST_F(TweenTest, AClosedPathComesBackToItsFirstPoint) {
    addPath("Loop", {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, true);
    moveAlongPath(*panel_, "Loop", "linear", 0.1f);
    frames(6);
    // The last listed point is (100, 100, 0); ending at the first one shows that the closing leg
    // was travelled.
    EXPECT_EQ(at(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, ZeroTimePlacesAtTheEndAtOnce) {
    moveAlongPath(*panel_, "Center_Trans", "linear", 0.0f);
    // No frame has run, so the placement has to happen inside the call itself.
    EXPECT_EQ(at(), Vec3(0, 0, 0));
}

TEST(Ease, CurvesStartAtZeroEndAtOneAndNeverStepBack) {
    for (const char* name : {"linear", "easeInQuad", "easeOutQuad", "easeInOutQuad", "easeInSine", "easeOutSine",
                             "easeInOutSine", "easeInCubic", "easeOutCubic", "easeInOutCubic"}) {
        SCOPED_TRACE(name);
        const auto e = easeByName(name);
        ASSERT_TRUE(e.has_value());
        EXPECT_NEAR(applyEase(*e, 0), 0.0f, 1e-6f);
        EXPECT_NEAR(applyEase(*e, 1), 1.0f, 1e-6f);
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            const float v = applyEase(*e, i / 100.0f);
            // Compares 100 steps with the one before; the small allowance is for float rounding,
            // not for a curve that dips.
            EXPECT_GE(v, last - 1e-6f);
            last = v;
        }
    }
    // Endpoints alone cannot tell the curves apart: at half time ease-in lags behind linear,
    // ease-out leads, and in-out crosses the middle.
    EXPECT_LT(applyEase(Ease::EaseInQuad, 0.5f), 0.5f);
    EXPECT_GT(applyEase(Ease::EaseOutQuad, 0.5f), 0.5f);
    EXPECT_NEAR(applyEase(Ease::EaseInOutSine, 0.5f), 0.5f, 1e-6f);
    // Names are case-sensitive, so the spelling of the enumerator is not accepted as a name.
    EXPECT_FALSE(easeByName("EaseInQuad").has_value());
}

}  // namespace
}  // namespace revline
