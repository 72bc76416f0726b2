/*
 * Checks that the stored isSFX setting mutes sound effects, that each engine has its own
 * GameManager, and that MenuSound ignores an index outside its list. Each test builds its engines
 * from the same fixture scene, and the sound tests run a frame before they look at the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/AudioSource.h"
#include "engine/core/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/GameManager.h"
#include "game/core/MenuSound.h"
#include "tests/SceneLoading.h"

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60;

// Each call opens a new in-memory store, so isSFX stays absent until a test writes it; the
// "absent" case depends on that.
std::unique_ptr<Engine> fixtureEngine() {
    auto e = std::make_unique<Engine>(std::string(REVLINE_SOURCE_DIR) + "/tests/fixtures/garage",
                                      PrefsStore::open(":memory:"));
    e->loadCatalogue();
    test::loadScene(*e, "Switch");
    return e;
}

struct EffectsCase {
    const char* label;
    int stored;  // -100: key absent
    bool muted;
};

class EffectsSwitch : public ::testing::TestWithParam<EffectsCase> {};

TEST_P(EffectsSwitch, SilencesEverySoundButTheMusic) {
    const EffectsCase& c = GetParam();
    auto e = fixtureEngine();
    if (c.stored != -100) e->prefs().setInt("isSFX", c.stored);
    e->frame(kFrame);
    EXPECT_EQ(e->audio().effectsMuted(), c.muted);
    EXPECT_TRUE(e->find("Music")->getComponent<AudioSource>()->isMusic);
    EXPECT_FALSE(e->find("Clicks")->getComponent<AudioSource>()->isMusic);
}

// Only a stored 0 mutes: a missing key, 1 and even 3 leave the effects on.
INSTANTIATE_TEST_SUITE_P(Cases, EffectsSwitch,
                         ::testing::Values(EffectsCase{"absent", -100, false}, EffectsCase{"on", 1, false},
                                           EffectsCase{"off", 0, true}, EffectsCase{"odd", 3, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// The setting is changed after a first frame, so a value read only at start-up would fail here.
// The parameterised suite runs as Cases/EffectsSwitch, which keeps this plain test apart from it.
TEST(EffectsSwitch, FollowsTheStoreFrameByFrame) {
    auto e = fixtureEngine();
    e->frame(kFrame);
    e->prefs().setInt("isSFX", 0);
    e->frame(kFrame);
    EXPECT_TRUE(e->audio().effectsMuted());
    e->prefs().setInt("isSFX", 1);
    e->frame(kFrame);
    EXPECT_FALSE(e->audio().effectsMuted());
}

TEST(GameManager, InstanceIsKeptPerEngine) {
    auto a = fixtureEngine();
    auto b = fixtureEngine();
    GameManager* first = GameManager::instance(*a);
    GameManager* second = GameManager::instance(*b);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(&first->engine(), a.get());
}

// Index 0 plays and 1 does not, so the fixture's list ends after one entry. A new engine for each
// index keeps one result from affecting the next.
TEST(MenuSound, PlaysOnlyIndicesInsideTheList) {
    for (int index : {-1, 1, 5}) {
        auto e = fixtureEngine();
        e->frame(kFrame);
        e->find("Clicks")->getComponent<MenuSound>()->MakeSound(index);
        EXPECT_FALSE(e->find("Clicks")->getComponent<AudioSource>()->isPlaying()) << index;
    }
    auto e = fixtureEngine();
    e->frame(kFrame);
    e->find("Clicks")->getComponent<MenuSound>()->MakeSound(0);
    EXPECT_TRUE(e->find("Clicks")->getComponent<AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace revline
