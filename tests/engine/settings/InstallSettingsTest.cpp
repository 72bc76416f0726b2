/*
 * Checks that installSettings ties the settings service to the audio system, so that a new volume
 * reaches the sound output without a frame being run, and that an in-memory store has no settings
 * file.
 */
#include <gtest/gtest.h>

#include "engine/core/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/settings/InstallSettings.h"
#include "engine/settings/SettingsService.h"

namespace revline {
namespace {

TEST(InstallSettingsTest, TheSoundOutputFollowsTheVolumesAtOnce) {
    Engine engine(".", PrefsStore::open(":memory:"));
    installSettings(engine, std::nullopt);
    EXPECT_FLOAT_EQ(engine.audio().volumes().music, 0.8f);  // the default music level
    SettingsService& service = engine.shared<SettingsService>();
    Settings s = service.get();
    // Settings hold percentages and the audio system fractions: 50 arrives as 0.5.
    s.masterVolume = 50;
    s.effectsVolume = 0;
    service.set(s);
    EXPECT_FLOAT_EQ(engine.audio().volumes().master, 0.5f);
    EXPECT_FLOAT_EQ(engine.audio().volumes().effects, 0.0f);
}

TEST(InstallSettingsTest, InMemoryStoresKeepThePlayersSettingsAlone) {
    EXPECT_EQ(settingsFileFor(":memory:"), std::nullopt);
    EXPECT_EQ(settingsFileFor("/tmp/p.db"), configDirectory() / "settings.json");
}

}  // namespace
}  // namespace revline
