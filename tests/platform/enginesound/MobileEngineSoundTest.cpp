/*
 * Checks the component that turns revs, speed, pedal and gear state into the pitch and volume of
 * an AudioSource. The tests set those inputs as plain fields, step the engine frame by frame and
 * read the result from the source. They cover how the source and clip are found or created, the
 * values the sound settles on, how it glides between them, and what pausing and disabling do. The
 * last two check the reflected fields and loading from scene data.
 */
#include "platform/enginesound/MobileEngineSound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/InstallAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/SceneLoading.h"

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A car whose AudioSource exists before the sound component is added. With the limit at 6000, 3000
// rpm counts as half revs.
class EngineSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        installAudio(engine_);
        car_ = engine_.createObject("Car");
        audio_ = car_->addComponent<AudioSource>();
        // With this off, playback seen in the tests has been started by the sound component and
        // not by the source itself.
        audio_->playOnAwake = false;
        sound_ = car_->addComponent<MobileEngineSound>();
        sound_->maxRPMLimit = 6000;
        sound_->carMaxSpeed = 200;
    }

    // Rounds to the nearest whole number of frames, so 0.5 seconds is 30. A plain cast could drop
    // a frame when the division lands just under a whole number.
    void run(float seconds) {
        for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) engine_.frame(kFrame);
    }

    Engine engine_{"", nullptr};
    // Borrowed pointers to things created through engine_; the fixture never deletes them.
    GameObject* car_ = nullptr;
    AudioSource* audio_ = nullptr;
    MobileEngineSound* sound_ = nullptr;
};

TEST_F(EngineSoundTest, PlaysTheEngineLoopOnItsObjectsSource) {
    engine_.frame(kFrame);
    // Nothing assigned the source field, so the component must have picked up the AudioSource on
    // its own object by the end of the first frame.
    EXPECT_EQ(sound_->source.get(), audio_);
    ASSERT_TRUE(audio_->clip);
    EXPECT_EQ(audio_->clip->source, "sfx:engine");
    EXPECT_TRUE(audio_->loop);
    EXPECT_TRUE(audio_->isPlaying());
    run(3.0f);
    EXPECT_TRUE(audio_->isPlaying()) << "the hum loops";
}

TEST_F(EngineSoundTest, KeepsAClipTheSceneGave) {
    // Set before the first frame, because that is when an empty clip would be filled with
    // "sfx:engine".
    audio_->clip = engine_.assets().clip("tone:110:1");
    engine_.frame(kFrame);
    EXPECT_EQ(audio_->clip->source, "tone:110:1");
    EXPECT_TRUE(audio_->isPlaying());
}

TEST(EngineSoundAlone, AddsASourceWhenTheObjectHasNone) {
    Engine engine{"", nullptr};
    installAudio(engine);
    GameObject* car = engine.createObject("Car");
    auto* sound = car->addComponent<MobileEngineSound>();
    engine.frame(kFrame);
    AudioSource* added = car->getComponent<AudioSource>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(sound->source.get(), added);
    EXPECT_TRUE(added->isPlaying());
    EXPECT_EQ(added->clip->source, "sfx:engine");
}

// Inputs for one steady state and the pitch and volume they must settle on; the text labels a
// failing row.
struct Reading {
    const char* what;
    float rpm, speed;
    bool shifting, gas, reversing, useReverseGear;
    float pitch, volume;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second Test base
// beside the one from EngineSoundTest.
class EngineSoundReadings : public EngineSoundTest, public ::testing::WithParamInterface<Reading> {};

TEST_P(EngineSoundReadings, SettleOnPitchAndVolume) {
    const Reading& r = GetParam();
    sound_->currentRPM = r.rpm;
    sound_->currentSpeed = r.speed;
    sound_->isShifting = r.shifting;
    sound_->gasPedalPressed = r.gas;
    sound_->isReversing = r.reversing;
    sound_->useReverseGear = r.useReverseGear;
    // Pitch and volume approach their targets gradually, so two seconds pass before they are
    // compared to within 0.001.
    run(2.0f);
    EXPECT_NEAR(audio_->pitch, r.pitch, 1e-3) << r.what;
    EXPECT_NEAR(audio_->volume, r.volume, 1e-3) << r.what;
}

// Forward pitch is 0.6 + 1.4 * rpm / limit: 3000 of 6000 gives 1.3, 6000 gives 2.0, and 9000 is
// held at 2.0. A shift multiplies it by 0.85, so 1.3 becomes 1.105. In reverse gear speed takes
// over from revs and its sign is ignored: 30 gives 0.6 + 0.9 * 0.5 = 1.05 and -90 reaches the top
// of 1.5. With useReverseGear off, reversing uses the revs again.
INSTANTIATE_TEST_SUITE_P(
    Table, EngineSoundReadings,
    ::testing::Values(Reading{"idle", 0, 0, false, false, false, true, 0.6f, 0.45f},
                      Reading{"half revs, coasting", 3000, 80, false, false, false, true, 1.3f, 0.5f},
                      Reading{"half revs on the gas", 3000, 80, false, true, false, true, 1.3f, 0.9f},
                      Reading{"redline on the gas", 6000, 150, false, true, false, true, 2.0f, 1.0f},
                      Reading{"past the limit stays at the top", 9000, 150, false, true, false, true, 2.0f, 1.0f},
                      Reading{"mid-shift dips", 3000, 80, true, true, false, true, 1.3f * 0.85f, 0.9f},
                      Reading{"reverse gear follows speed", 5000, 30, false, true, true, true, 0.6f + 0.9f * 0.5f,
                              0.9f},
                      Reading{"reverse gear at its top", 5000, -90, false, true, true, true, 1.5f, 1.0f},
                      Reading{"reversing without the gear uses revs", 3000, 30, false, true, true, false, 1.3f, 0.9f}));

TEST_F(EngineSoundTest, ChangesGlideInsteadOfJumping) {
    // Settles at idle first, so the glide has a known start of 0.6.
    run(0.5f);
    ASSERT_NEAR(audio_->pitch, 0.6f, 1e-3);
    sound_->currentRPM = 6000;
    sound_->gasPedalPressed = true;
    float last = audio_->pitch;
    float lastVolume = audio_->volume;
    engine_.frame(kFrame);
    EXPECT_GT(audio_->pitch, last);
    // The whole change is 1.4, from 0.6 to 2.0, so a jump would overshoot this bound by far.
    EXPECT_LT(audio_->pitch, last + 0.2f) << "one frame moves only part of the way";
    // Half a second in which neither value may step back, which rules out wobbling on the way up.
    for (int i = 0; i < 30; ++i) {
        last = audio_->pitch;
        lastVolume = audio_->volume;
        engine_.frame(kFrame);
        EXPECT_GE(audio_->pitch, last);
        EXPECT_GE(audio_->volume, lastVolume);
    }
    run(1.5f);
    EXPECT_NEAR(audio_->pitch, 2.0f, 0.01f);
    EXPECT_NEAR(audio_->volume, 1.0f, 0.01f);
}

TEST_F(EngineSoundTest, GearChangeIsAShortDip) {
    // 4800 of 6000 rpm settles at 0.6 + 1.4 * 0.8 = 1.72. The dip heads for 1.72 * 0.85 = 1.462
    // and must be below 1.548 after 0.2 seconds, so about two thirds of it has to happen in that
    // time.
    sound_->currentRPM = 4800;
    sound_->gasPedalPressed = true;
    run(2.0f);
    const float cruising = audio_->pitch;
    sound_->isShifting = true;
    run(0.2f);
    EXPECT_LT(audio_->pitch, cruising * 0.9f);
    sound_->isShifting = false;
    run(1.0f);
    EXPECT_NEAR(audio_->pitch, cruising, 0.01f);
}

TEST_F(EngineSoundTest, PausedGameHoldsTheTone) {
    sound_->currentRPM = 3000;
    run(2.0f);
    // The new revs would call for a pitch of 2.0. With time scaled to zero the glide makes no
    // progress and 1.3 stays, even though frames keep running.
    engine_.time().timeScale = 0.0f;
    sound_->currentRPM = 6000;
    run(0.5f);
    EXPECT_NEAR(audio_->pitch, 1.3f, 1e-3);
}

TEST_F(EngineSoundTest, DisablingStopsTheToneAndEnablingRestartsIt) {
    engine_.frame(kFrame);
    // No frame is stepped between these calls and their checks, so stopping and restarting must
    // happen inside setEnabled itself.
    sound_->setEnabled(false);
    EXPECT_FALSE(audio_->isPlaying());
    sound_->setEnabled(true);
    EXPECT_TRUE(audio_->isPlaying());
}

TEST(EngineSoundRegistration, HasExactlyItsFields) {
    const TypeInfo* info = TypeRegistry::instance().find("MobileEngineSound");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> names;
    for (const FieldInfo* f : info->allFields()) names.push_back(f->name);
    // Leaves "enabled" out of the comparison. The remaining names are compared in order, so
    // adding, renaming or reordering a field fails here.
    std::erase(names, "enabled");
    EXPECT_EQ(names, (std::vector<std::string>{"maxRPMLimit", "carMaxSpeed", "currentRPM", "isShifting", "currentSpeed",
                                               "gasPedalPressed", "isReversing", "useReverseGear", "source"}));
    EXPECT_TRUE(MobileEngineSound{}.useReverseGear);
}

TEST(EngineSoundScene, LoadsFromSceneDataWithItsSourceReference) {
    // Builds a small scene folder on disk: a catalogue naming "Track", and its data, where the
    // sound refers to the source by object name and component type.
    const auto dir = std::filesystem::temp_directory_path() / "revline-enginesound-scene";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes.json") << R"({"scenes": ["Track"]})";
    std::ofstream(dir / "scenes" / "Track.json") << R"({"objects": [
        {"name": "Car", "components": [
            {"type": "AudioSource", "clip": {"clip": "sfx:engine"}, "playOnAwake": false},
            {"type": "MobileEngineSound", "maxRPMLimit": 8000, "carMaxSpeed": 180, "currentRPM": 4000,
             "useReverseGear": false, "source": {"ref": "Car", "component": "AudioSource"}}]}]})";
    Engine engine{dir.string(), nullptr};
    installAudio(engine);
    engine.loadCatalogue();
    test::loadScene(engine, "Track");
    engine.frame(kFrame);
    GameObject* car = engine.findPath("Car");
    ASSERT_NE(car, nullptr);
    auto* sound = car->getComponent<MobileEngineSound>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->source.get(), car->getComponent<AudioSource>());
    EXPECT_FALSE(sound->useReverseGear);
    EXPECT_TRUE(sound->source->isPlaying());
    // 4000 of 8000 rpm is half revs, giving 1.3. The test steps just one frame itself, so a fresh
    // sound has to start at its target instead of gliding up to it.
    EXPECT_NEAR(sound->source->pitch, 0.6f + 1.4f * 0.5f, 1e-3);
    // The engine still exists at this point, but the scene has been read and nothing below uses
    // the folder.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace revline
