/*
 * Checks how a spawned car takes on the paint and neon stored for its number. Each test writes the
 * preferences first and then calls `spawn`, which wires the component and runs the frame in which
 * it applies them. The results are read from the shared materials and from the neon strip's active
 * state. One stored choice of either kind is enough to make both paint and neon appear.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PrefsStore.h"
#include "game/garage/LoaderPaintTuning.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace revline {
namespace {

// A spawned car 2 with its own blue body material and a hidden neon strip.
struct LoaderPaintFixture : ::testing::Test {
    test::TempContent content;
    std::unique_ptr<Engine> engine = test::makeEngine(content);
    std::shared_ptr<Material> body = std::make_shared<Material>();
    std::shared_ptr<Material> neon = std::make_shared<Material>();
    GameObject* strip = nullptr;

    // The colour text ends up in the texture's `source`, which is how the tests tell one palette
    // entry from another.
    std::shared_ptr<Texture> tex(const std::string& colour) { return engine->assets().texture("color:" + colour); }

    // Call this after storing preferences, because the frame at its end is the one in which they
    // take effect.
    void spawn() {
        body->color = Color{0.2f, 0.4f, 0.9f, 1};
        GameObject* car = engine->createObject("Car");
        strip = engine->createObject("Neon");
        // Starts hidden so that an active strip can only come from the component.
        strip->setActive(false);
        auto* loader = car->addComponent<LoaderPaintTuning>();
        loader->CarNumber = 2;
        loader->Colors = {tex("#000001"), tex("#000002"), tex("#000003")};
        loader->NeonColors = {tex("#010000"), tex("#020000")};
        loader->CarMaterial = body;
        loader->NeonMaterial = neon;
        loader->Neon = strip;
        engine->frame(1.0f / 60);
    }
    // An empty string means that no texture was set, so a material left alone can be told from a
    // painted one.
    std::string bodyShows() const { return body->texture("_MainTex") ? body->texture("_MainTex")->source : ""; }
    std::string neonShows() const { return neon->texture("_ShadowTex") ? neon->texture("_ShadowTex")->source : ""; }
};

TEST_F(LoaderPaintFixture, ACarNeverPaintedKeepsItsOwnColourAndNoNeon) {
    // Keys start with the car's number, so this one must not affect car 2.
    engine->prefs().setInt("1_BodyPaint", 2);  // another car's choice
    spawn();
    EXPECT_EQ(bodyShows(), "");
    EXPECT_EQ(body->color, (Color{0.2f, 0.4f, 0.9f, 1}));
    EXPECT_FALSE(strip->activeSelf());
}

// `what` labels failures, `paint` and `neon` are the stored indices, and the last two fields are
// the expected texture sources.
struct Stored {
    const char* what;
    int paint, neon;  // -1: not stored
    const char* body;
    const char* neonColour;
};

class LoaderPaintStored : public LoaderPaintFixture, public ::testing::WithParamInterface<Stored> {};

TEST_P(LoaderPaintStored, ShowsTheGaragesChoiceUntinted) {
    const Stored& c = GetParam();
    // A negative value leaves the key out altogether, which is a different case from storing index
    // 0.
    if (c.paint >= 0) engine->prefs().setInt("2_BodyPaint", c.paint);
    if (c.neon >= 0) engine->prefs().setInt("2_NeonColor", c.neon);
    spawn();
    EXPECT_EQ(bodyShows(), c.body) << c.what;
    // The blue set in `spawn` must give way to white, or it would tint the paint texture.
    EXPECT_EQ(body->color, (Color{1, 1, 1, 1})) << c.what;
    EXPECT_EQ(neonShows(), c.neonColour) << c.what;
    EXPECT_TRUE(strip->activeSelf()) << c.what;
}

// There are three paints and two neons, so 9 and 5 both lie past the end and fall back to the
// first entry. A missing key falls back in the same way as long as the other one is stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderPaintStored,
    ::testing::Values(Stored{"both chosen", 2, 1, "color:#000003", "color:#020000"},
                      Stored{"paint only: the first neon, as the garage shows it", 1, -1, "color:#000002",
                             "color:#010000"},
                      Stored{"neon only: the first paint", -1, 1, "color:#000001", "color:#020000"},
                      Stored{"indices past the lists: entry 0", 9, 5, "color:#000001", "color:#010000"}));

}  // namespace
}  // namespace revline
