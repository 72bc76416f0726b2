/*
 * Checks the garage's paint shop, where several cars share one body material and one neon
 * material. Choosing a car makes the paint component load that car's stored indices and put the
 * matching textures on the materials; setting a paint or neon also stores its index under the
 * car's number. The tests read the textures for what is shown and the preferences for what was
 * saved. Showing a car must not write anything.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/prefs/PrefsStore.h"
#include "game/garage/CarSelect.h"
#include "game/garage/PaintTuning.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace revline {
namespace {

// A chooser of three cars wired to paint tuning over shared materials, as the garage scene has it.
struct PaintFixture : ::testing::Test {
    test::TempContent content;
    std::unique_ptr<Engine> engine = test::makeEngine(content);
    std::shared_ptr<Material> body = std::make_shared<Material>();
    std::shared_ptr<Material> neon = std::make_shared<Material>();
    PaintTuning* paint = nullptr;
    CarSelect* chooser = nullptr;

    std::shared_ptr<Texture> tex(const std::string& colour) { return engine->assets().texture("color:" + colour); }

    // Preferences meant to be seen at start-up have to be stored before this call, because its
    // last step runs the first frame. Afterwards car 0 is the one shown.
    void build() {
        GameObject* o = engine->createObject("Customiser");
        paint = o->addComponent<PaintTuning>();
        paint->Colors = {tex("#000001"), tex("#000002"), tex("#000003"), tex("#000004")};
        paint->NeonColors = {tex("#010000"), tex("#020000"), tex("#030000"), tex("#040000")};
        paint->CarMaterial = body;
        paint->NeonMaterial = neon;
        chooser = o->addComponent<CarSelect>();
        for (int i = 0; i < 3; ++i)
            chooser->carList.push_back({"car" + std::to_string(i), engine->createObject("Car" + std::to_string(i))});
        // Through this link `SelectCar` reaches the paint component, so tests that use the chooser
        // never call `SetCarSelected` themselves.
        chooser->Paint = paint;
        engine->frame(1.0f / 60);
    }
    std::string bodyShows() const { return body->texture("_MainTex") ? body->texture("_MainTex")->source : ""; }
    std::string neonShows() const { return neon->texture("_ShadowTex") ? neon->texture("_ShadowTex")->source : ""; }
};

TEST_F(PaintFixture, FreshStoreShowsFirstPaintAndNeon) {
    build();
    EXPECT_EQ(bodyShows(), "color:#000001");
    EXPECT_EQ(neonShows(), "color:#010000");
    // Falling back to the first entry for display must not save it as a choice.
    EXPECT_FALSE(engine->prefs().hasKey("0_BodyPaint"));
}

TEST_F(PaintFixture, EachCarBringsBackItsOwnPaintOnTheSharedMaterials) {
    build();
    chooser->SelectCar(1);
    // Car 1 gets paint 3 and neon 2, car 2 gets paint 1 only, and car 0 nothing. Each return to a
    // car must therefore replace what the previous one left on the shared materials.
    paint->SetPaint(3);
    EXPECT_EQ(bodyShows(), "color:#000004");
    EXPECT_EQ(engine->prefs().getInt("1_BodyPaint"), 3);
    paint->SetNeonPaint(2);
    EXPECT_EQ(neonShows(), "color:#030000");
    chooser->SelectCar(2);
    paint->SetPaint(1);
    chooser->SelectCar(0);
    EXPECT_EQ(bodyShows(), "color:#000001");
    EXPECT_EQ(neonShows(), "color:#010000");
    chooser->SelectCar(1);
    EXPECT_EQ(bodyShows(), "color:#000004");
    EXPECT_EQ(neonShows(), "color:#030000");
    chooser->SelectCar(2);
    EXPECT_EQ(bodyShows(), "color:#000002");
    // Car 0 was shown twice and car 2 had its neon shown, yet neither was chosen, so no key may
    // exist for them.
    EXPECT_FALSE(engine->prefs().hasKey("0_BodyPaint"));
    EXPECT_FALSE(engine->prefs().hasKey("2_NeonColor"));
}

TEST_F(PaintFixture, ACarNeverPaintedShowsItsStockColourOnceThereIsOne) {
    // Car 1 has both a stored paint and a stock colour, so it shows which of the two wins.
    engine->prefs().setInt("1_BodyPaint", 2);
    GameObject* o = engine->createObject("Customiser");
    paint = o->addComponent<PaintTuning>();
    paint->Colors = {tex("#000001"), tex("#000002"), tex("#000003")};
    paint->StockColors = {tex("#00AA00"), tex("#00BB00")};  // no stock colour for car 2
    paint->CarMaterial = body;
    struct Case {
        int car;
        const char* shows;
    };
    // The order of preference is stored paint, then stock colour, then the first paint. Car 0
    // shows its stock colour, car 1 its stored index 2, and car 2, with neither, falls back to
    // `Colors[0]`. No frame runs here, so `SetCarSelected` has to apply the paint at once.
    for (const Case c : {Case{0, "color:#00AA00"}, Case{1, "color:#000003"}, Case{2, "color:#000001"}}) {
        paint->SetCarSelected(c.car);
        EXPECT_EQ(bodyShows(), c.shows) << "car " << c.car;
    }
    paint->SetCarSelected(0);
    // A chosen paint replaces the stock colour immediately.
    paint->SetPaint(1);
    EXPECT_EQ(bodyShows(), "color:#000002");
    EXPECT_FALSE(engine->prefs().hasKey("2_BodyPaint"));
}

// The stored indices go in as they are; `body` and `neon` are the texture sources that should be
// shown for them.
struct StoredIndex {
    const char* name;
    int storedPaint, storedNeon;
    const char* body;
    const char* neon;
};

class StoredPaintIndex : public PaintFixture, public ::testing::WithParamInterface<StoredIndex> {};

TEST_P(StoredPaintIndex, OutsideTheListShowsEntryZeroAndKeepsTheStore) {
    const StoredIndex& c = GetParam();
    // Stored before `build`, so that the indices are met while the component starts up.
    engine->prefs().setInt("0_BodyPaint", c.storedPaint);
    engine->prefs().setInt("0_NeonColor", c.storedNeon);
    build();
    EXPECT_EQ(bodyShows(), c.body);
    EXPECT_EQ(neonShows(), c.neon);
    // The fallback affects the display alone: an index outside the list stays stored as it was.
    EXPECT_EQ(engine->prefs().getInt("0_BodyPaint"), c.storedPaint);
    EXPECT_EQ(engine->prefs().getInt("0_NeonColor"), c.storedNeon);
}

// Both lists have four entries, so 3 is the last valid index and 4 the first one past the end.
INSTANTIATE_TEST_SUITE_P(Cases, StoredPaintIndex,
                         ::testing::Values(StoredIndex{"inside", 2, 3, "color:#000003", "color:#040000"},
                                           StoredIndex{"last", 3, 0, "color:#000004", "color:#010000"},
                                           StoredIndex{"past_end", 4, 9, "color:#000001", "color:#010000"},
                                           StoredIndex{"negative", -1, -5, "color:#000001", "color:#010000"}),
                         [](const auto& info) { return std::string(info.param.name); });

// `key` is the preference that the refused call must leave absent.
struct Request {
    const char* name;
    bool neon;  // SetNeonPaint, else SetPaint
    int index;
    const char* key;
};

class PaintRequest : public PaintFixture, public ::testing::WithParamInterface<Request> {};

TEST_P(PaintRequest, OutsideTheListIsIgnored) {
    const Request& r = GetParam();
    build();
    if (r.neon) {
        paint->SetNeonPaint(r.index);
    } else {
        paint->SetPaint(r.index);
    }
    // The materials still show entry 0 from `build`, so a refused index neither changes the
    // picture nor resets it.
    EXPECT_EQ(bodyShows(), "color:#000001");
    EXPECT_EQ(neonShows(), "color:#010000");
    EXPECT_FALSE(engine->prefs().hasKey(r.key));
}

INSTANTIATE_TEST_SUITE_P(Cases, PaintRequest,
                         ::testing::Values(Request{"paint_past_end", false, 4, "0_BodyPaint"},
                                           Request{"paint_negative", false, -1, "0_BodyPaint"},
                                           Request{"neon_past_end", true, 4, "0_NeonColor"},
                                           Request{"neon_negative", true, -1, "0_NeonColor"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintFixture, EmptyListsAndMissingMaterialsDoNothing) {
    GameObject* o = engine->createObject("Bare");
    auto* bare = o->addComponent<PaintTuning>();
    // With empty lists even index 0 is out of range, so neither setter stores anything. The
    // component also has no materials, which covers the loading path without them.
    bare->SetCarSelected(1);
    bare->SetPaint(0);
    bare->SetNeonPaint(0);
    bare->LoadPaint();
    EXPECT_FALSE(engine->prefs().hasKey("1_BodyPaint"));
    bare->Colors = {tex("#000001")};
    bare->SetPaint(0);  // no material: stored all the same, nothing to draw on
    // The default of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(engine->prefs().getInt("1_BodyPaint", -1), 0);
}

}  // namespace
}  // namespace revline
