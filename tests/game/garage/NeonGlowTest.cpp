/*
 * Checks that the neon light and its decal follow the colour of the texture on the neon material.
 * The test swaps that texture, runs a frame and compares the lamp and the decal's emission with
 * the expected colour.
 */
#include <gtest/gtest.h>

#include "engine/core/Light.h"
#include "game/garage/NeonGlow.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace revline {
namespace {

TEST(NeonGlowTest, TheSpotAndTheLampTakeWhateverColourTheTuningSets) {
    test::TempContent content;
    std::unique_ptr<Engine> engine = test::makeEngine(content);
    auto neon = std::make_shared<Material>();
    auto decal = std::make_shared<Material>();
    // The alpha differs from 1 so that a colour change which overwrote it would be noticed.
    decal->color = Color{1, 1, 1, 0.8f};
    GameObject* o = engine->createObject("Neon");
    auto* lamp = engine->createObject("Glow", &o->transform())->addComponent<Light>();
    auto* glow = o->addComponent<NeonGlow>();
    glow->NeonMaterial = neon;
    glow->Decal = decal;
    glow->Glow = lamp;
    struct Case {
        const char* texture;
        Color shown;  // what the lamp shows after it
    };
    // The order matters because all cases share one component: the last two textures give no
    // colour, so they expect what the second case left behind. In the first, hex 20 is 32 and hex
    // 80 is 128, out of 255.
    const Case cases[] = {
        {"color:#FF2080", Color{1, 32 / 255.0f, 128 / 255.0f, 1}},
        {"color:#00E0FF", Color{0, 224 / 255.0f, 1, 1}},
        {"gen:glow", Color{0, 224 / 255.0f, 1, 1}},  // not a colour: the glow stays as it was
        {"color:#zz", Color{0, 224 / 255.0f, 1, 1}},
    };
    for (const Case& c : cases) {
        neon->setTexture("_ShadowTex", engine->assets().texture(c.texture));
        engine->frame(1.0f / 60);
        EXPECT_EQ(lamp->color.toHtml(), c.shown.toHtml()) << c.texture;
        EXPECT_EQ(decal->emission.toHtml(), c.shown.toHtml()) << c.texture;
        EXPECT_FLOAT_EQ(decal->color.a, 0.8f) << "the spot keeps how see-through it is";
    }
}

}  // namespace
}  // namespace revline
