/*
 * Checks how graphics settings are chosen and bounded, then how the render scale follows measured
 * frame times, all on plain values with no window or GL context. The settings tests build a
 * GraphicsSettings from a preset, a machine description or a player's choices and compare its
 * fields. The scale tests close the loop themselves: the scale returned by update() goes through
 * frameCost, and the resulting milliseconds go into the next update(). A DynamicResolution carries
 * its state from call to call, so each case makes a fresh one and the order of its frames matters.
 */
#include <gtest/gtest.h>

#include "engine/render/DynamicResolution.h"
#include "engine/render/GraphicsSettings.h"

namespace revline::render {
namespace {

TEST(GraphicsSettings, PresetsSpendMoreFromLowToHigh) {
    const auto low = GraphicsSettings::forPreset(QualityPreset::Low);
    const auto medium = GraphicsSettings::forPreset(QualityPreset::Medium);
    const auto high = GraphicsSettings::forPreset(QualityPreset::High);
    EXPECT_EQ(low.preset, QualityPreset::Low);
    EXPECT_EQ(high.preset, QualityPreset::High);
    // Low and Medium may share a shadow map size, so this step alone is not strict; High must be
    // larger than both.
    EXPECT_LE(low.shadowMapSize, medium.shadowMapSize);
    EXPECT_LT(medium.shadowMapSize, high.shadowMapSize);
    EXPECT_LT(low.localLights, medium.localLights);
    EXPECT_LT(medium.localLights, high.localLights);
    EXPECT_LT(low.particleDensity, medium.particleDensity);
    EXPECT_LT(low.msaaSamples, high.msaaSamples);
    EXPECT_TRUE(high.softShadows);
    // High keeps the full per-pixel look; the others shade for a software rasterizer's budget.
    EXPECT_FALSE(high.simpleShading);
    EXPECT_TRUE(low.simpleShading);
    EXPECT_TRUE(medium.simpleShading);
    // A preset must already lie within the limits, so clamping it changes no field. Raising a
    // preset past a limit in clamped() fails here.
    for (const auto& s : {low, medium, high}) EXPECT_EQ(s.clamped(), s);
}

TEST(GraphicsSettings, NamesRoundTripAndUnknownOnesAreRefused) {
    for (QualityPreset p : {QualityPreset::Low, QualityPreset::Medium, QualityPreset::High})
        EXPECT_EQ(parsePreset(presetName(p)), p);
    EXPECT_EQ(presetName(QualityPreset::Medium), "medium");
    EXPECT_FALSE(parsePreset("ultra"));
    // Spelling must match exactly, with no folding of case, and the empty name is refused rather
    // than taken as a default.
    EXPECT_FALSE(parsePreset("High"));
    EXPECT_FALSE(parsePreset(""));
}

// With software rendering the core count decides: up to 2 cores gives Low, 4 gives Medium, 8 or
// more gives High. Without it even 2 cores get High. The switch to Medium may fall at 3 or 4
// cores, and the switch to High anywhere from 5 to 8.
TEST(GraphicsSettings, AutomaticPresetFollowsTheMachine) {
    struct Case {
        bool software;
        unsigned cores;
        QualityPreset expected;
    };
    for (const Case& c :
         {Case{true, 1, QualityPreset::Low}, Case{true, 2, QualityPreset::Low}, Case{true, 4, QualityPreset::Medium},
          Case{true, 8, QualityPreset::High}, Case{true, 15, QualityPreset::High}, Case{false, 2, QualityPreset::High}})
        EXPECT_EQ(GraphicsSettings::automaticPreset(c.software, c.cores), c.expected) << c.software << " " << c.cores;
}

TEST(GraphicsSettings, ClampedBringsEveryValueIntoRange) {
    GraphicsSettings s;
    s.shadowMapSize = 100000;
    s.localLights = 99;
    s.particleDensity = 0;
    // Three is inside the range but not a usable sample count, so it drops to 2 instead of rising
    // to 4.
    s.msaaSamples = 3;
    s.renderScale = 0.1f;
    const GraphicsSettings c = s.clamped();
    EXPECT_EQ(c.shadowMapSize, 4096);
    EXPECT_EQ(c.localLights, 16);
    EXPECT_FLOAT_EQ(c.particleDensity, 0.1f);
    EXPECT_EQ(c.msaaSamples, 2);
    EXPECT_FLOAT_EQ(c.renderScale, GraphicsSettings::minScale);
    // clamped() returned a copy, so s still holds its out-of-range values and two of them can now
    // be pushed past the opposite limit.
    s.shadowMapSize = -5;
    s.renderScale = 3;
    EXPECT_EQ(s.clamped().shadowMapSize, 0);  // off
    EXPECT_FLOAT_EQ(s.clamped().renderScale, 1.0f);
}

TEST(GraphicsSettings, PlayerChoicesGoOnTopOfThePreset) {
    // The two flags switch shadows and dynamic resolution, and the last argument is the render
    // scale in percent, so 70 becomes 0.7. Shadows off is stored as a map size of 0, while fields
    // without a choice, such as localLights, keep the preset's value.
    const auto g = GraphicsSettings::fromChoices(QualityPreset::Medium, false, false, 70);
    EXPECT_EQ(g.preset, QualityPreset::Medium);
    EXPECT_EQ(g.shadowMapSize, 0);
    EXPECT_FALSE(g.dynamicResolution);
    EXPECT_FLOAT_EQ(g.renderScale, 0.7f);
    EXPECT_EQ(g.localLights, GraphicsSettings::forPreset(QualityPreset::Medium).localLights);
    const auto dynamic = GraphicsSettings::fromChoices(QualityPreset::High, true, true, 100);
    EXPECT_EQ(dynamic.shadowMapSize, GraphicsSettings::forPreset(QualityPreset::High).shadowMapSize);
    EXPECT_TRUE(dynamic.dynamicResolution);
}

// A frame whose cost is a fixed part plus pixels, which go with the square of the scale.
float frameCost(float scale, float fixedMs, float pixelMs) { return fixedMs + pixelMs * scale * scale; }

TEST(DynamicResolution, StaysAtFullScaleWhileFramesFit) {
    DynamicResolution d(0.5f, 1.0f);
    for (int i = 0; i < 300; ++i) d.update(8.0f);
    EXPECT_FLOAT_EQ(d.scale(), 1.0f);
}

TEST(DynamicResolution, OneLongFrameMovesNothing) {
    DynamicResolution d(0.5f, 1.0f);
    // Fifty steady frames come before the 80 ms one and 49 after it, so the spike meets a
    // controller that already has a history.
    for (int i = 0; i < 100; ++i) d.update(i == 50 ? 80.0f : 10.0f);
    EXPECT_FLOAT_EQ(d.scale(), 1.0f);
}

// At full scale each case is over budget, and each has a fitting scale above the 0.5 floor. For
// the first, 2 + 30 = 32 ms against a limit of 16.7 * 0.95 = 15.865 ms, which is met once the
// scale is about 0.68 or lower.
TEST(DynamicResolution, SettlesInsideTheBudgetWithoutSwinging) {
    struct Case {
        float budget;
        float fixedMs;
        float pixelMs;
    };
    for (const Case& c : {Case{16.7f, 2.0f, 30.0f}, Case{16.7f, 4.0f, 36.0f}, Case{8.3f, 1.0f, 20.0f}}) {
        DynamicResolution d(0.5f, 1.0f);
        d.setBudget(c.budget);
        float scale = 1.0f;
        // The first 120 frames are for settling; only the result is judged. The 600 after them
        // count how often the scale still moves.
        for (int i = 0; i < 120; ++i) scale = d.update(frameCost(scale, c.fixedMs, c.pixelMs));
        EXPECT_LE(frameCost(scale, c.fixedMs, c.pixelMs), c.budget * 0.95f) << c.budget << " " << c.pixelMs;
        int changes = 0;
        for (int i = 0; i < 600; ++i) {
            const float next = d.update(frameCost(scale, c.fixedMs, c.pixelMs));
            // The comparison is exact, so even a tiny move counts as a change.
            changes += next != scale;
            scale = next;
        }
        EXPECT_LE(changes, 2) << c.budget << " " << c.pixelMs;
        EXPECT_LE(frameCost(scale, c.fixedMs, c.pixelMs), c.budget * 0.95f);
        EXPECT_GT(frameCost(scale, c.fixedMs, c.pixelMs), c.budget * 0.5f) << "gave away too much";
    }
}

TEST(DynamicResolution, NeverGoesBelowTheFloorAndClimbsBackSlowly) {
    DynamicResolution d(0.5f, 1.0f);
    // The 100 ms stays the same whatever the scale is, so no step down ever helps and the scale
    // must stop at the floor.
    for (int i = 0; i < 200; ++i) d.update(100.0f);
    EXPECT_FLOAT_EQ(d.scale(), 0.5f);
    // The load goes: the scale comes back in small steps, not in one jump.
    float previous = d.scale();
    float biggestStep = 0;
    for (int i = 0; i < 1000; ++i) {
        const float s = d.update(4.0f);
        biggestStep = std::max(biggestStep, s - previous);
        previous = s;
    }
    EXPECT_FLOAT_EQ(d.scale(), 1.0f);
    // With steps of at most 0.07, the climb from 0.5 to 1.0 takes at least eight raises.
    EXPECT_LE(biggestStep, 0.07f);
}

// Where a scale below full pays for a stretch over the whole window, a step down that buys no
// time is undone and full size kept; where the pixels are the cost, the scale still steps down.
TEST(DynamicResolution, StretchThatCostsWhatItSavesKeepsFullSize) {
    struct Case {
        float fixedMs;
        float pixelMs;
        float stretchMs;
        bool keepsFull;
    };
    // In the first case full size costs 20 ms, and a step to 0.9 costs 14 + 4.86 + 3 = 21.86 ms;
    // the stretch is only paid back below about 0.71. In the second, full size costs 32 ms and a
    // scale of 0.65 about 15.7 ms, so stepping down pays.
    for (const Case& c : {Case{14.0f, 6.0f, 3.0f, true}, Case{2.0f, 30.0f, 1.0f, false}}) {
        DynamicResolution d(0.5f, 1.0f);
        d.setStretchCosts(true);
        float scale = 1.0f;
        float lowest = 1.0f;
        const auto cost = [&c](float s) {
            return frameCost(s, c.fixedMs, c.pixelMs) + (s < 1.0f ? c.stretchMs : 0.0f);
        };
        for (int i = 0; i < 400; ++i) {
            scale = d.update(cost(scale));
            lowest = std::min(lowest, scale);
        }
        if (c.keepsFull) {
            EXPECT_FLOAT_EQ(scale, 1.0f) << c.fixedMs;
            EXPECT_GT(lowest, 0.75f) << "one step tried, no more";
        } else {
            EXPECT_LT(scale, 1.0f) << c.fixedMs;
            EXPECT_LE(cost(scale), 16.7f * 0.95f);
        }
    }
}

}  // namespace
}  // namespace revline::render
