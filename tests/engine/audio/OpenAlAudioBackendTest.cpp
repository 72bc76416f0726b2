/*
 * Runs an engine with the OpenAL backend attached to a device that renders into memory, then
 * measures what would have been heard. A test changes an AudioSource, runs an engine frame so the
 * backend carries the change to the source's voice, and renders a stretch of sound to examine.
 * Engine time advances by frames and device time by rendered samples, so a test has to move both.
 * The last two tests leave the loopback device out and check what installAudio sets up by itself.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>

#include "engine/audio/InstallAudio.h"
#include "engine/core/AudioSource.h"
#include "engine/core/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/audio/SignalMeasure.h"

namespace revline {
namespace {

using testing::dominantFrequency;
using testing::mixDown;
using testing::peak;
using testing::rms;

constexpr int kRate = 44100;
constexpr float kFrame = 1.0f / 60.0f;

// Converts seconds to sample frames at kRate, rounded to the nearest: 0.1 gives 4410, and one
// engine frame of 1/60 second gives 735.
int frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

class BackendTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so no device of these tests is opened without
    // the null driver. The 1 replaces a value already set.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    void SetUp() override {
        installAudio(engine_);  // headless: loads clips, leaves output to us
        std::string why;
        auto device = OpenAlDevice::openLoopback(kRate, &why);
        ASSERT_TRUE(device) << why;
        auto backend = std::make_unique<OpenAlAudioBackend>(std::move(device));
        // The raw pointer is taken before ownership moves to the engine. It stays usable as long
        // as engine_ keeps this backend.
        backend_ = backend.get();
        engine_.audio().setBackend(std::move(backend));

        source_ = engine_.createObject("Speaker")->addComponent<AudioSource>();
        source_->clip = engine_.assets().clip("tone:440:2");
    }

    // One engine frame, then the sound it produced over the following `seconds` (skipping OpenAL's
    // few milliseconds of gain and pitch glide).
    std::vector<float> frameThenListen(double seconds = 0.1) {
        engine_.frame(kFrame);
        backend_->device().render(frames(0.03));
        return mixDown(backend_->device().render(frames(seconds)));
    }

    OpenAlDevice& device() { return backend_->device(); }
    OpenAlDevice::Voice voice() { return backend_->voiceOf(source_->id()); }

    Engine engine_{"", nullptr};
    OpenAlAudioBackend* backend_ = nullptr;
    AudioSource* source_ = nullptr;
};

TEST_F(BackendTest, SilentSourcesTakeNoVoice) {
    EXPECT_EQ(peak(frameThenListen()), 0.0f);
    // Voice 0 stands for no voice, so a source that was never played uses up nothing on the
    // device.
    EXPECT_EQ(voice(), 0u);
}

TEST_F(BackendTest, PlayingSourceSoundsAtItsPitch) {
    source_->Play();
    EXPECT_NEAR(dominantFrequency(frameThenListen(0.2), kRate, 50, 3000), 440.0, 5.0);
    EXPECT_TRUE(device().isPlaying(voice()));

    source_->pitch = 2.0f;
    EXPECT_NEAR(dominantFrequency(frameThenListen(0.2), kRate, 50, 3000), 880.0, 9.0);
}

// Music made aside: the source plays (and keeps time) at once, the voice sounds once the samples
// are there.
TEST_F(BackendTest, AClipStillBeingMadeSoundsOnceItIsThere) {
    auto clip = std::make_shared<AudioClip>();
    clip->source = "made aside";
    clip->sampleRate = kRate;
    std::promise<std::vector<std::int16_t>> made;
    clip->pending = std::make_shared<PendingSamples>();
    // The frame count is known before the samples are: 88200 frames at 44100 Hz let the clip
    // report 2 seconds straight away. The promise below has to deliver a matching number of
    // samples, which the 2 second tone does.
    clip->pending->frames = static_cast<std::size_t>(frames(2));
    clip->pending->samples = made.get_future();
    source_->setClip(clip);
    // Looping keeps the source from running out while it waits for its samples.
    source_->loop = true;
    source_->Play();
    EXPECT_LT(rms(frameThenListen()), 0.001);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);

    // Fulfils the future between two frames. The next frame must notice and start the voice
    // without another Play.
    made.set_value(engine_.assets().clip("tone:440:2")->samples);
    const std::vector<float> heard = frameThenListen();
    EXPECT_GT(rms(heard), 0.05);
    EXPECT_NEAR(dominantFrequency(heard, kRate, 100, 2000), 440.0, 5.0);
}

TEST_F(BackendTest, MuteVolumeAndTheEffectsSwitchSilence) {
    // The unmuted level is the reference for all later steps. The five listens take 0.65 seconds
    // of a 2 second tone, so silence can't come from the clip ending. The source is never played
    // again, so the last check also shows that muting left it running.
    source_->Play();
    const float full = rms(frameThenListen());
    ASSERT_GT(full, 0.05f);

    source_->volume = 0.25f;
    EXPECT_NEAR(rms(frameThenListen()), full * 0.25f, full * 0.03f);
    source_->volume = 1.0f;

    source_->mute = true;
    EXPECT_EQ(peak(frameThenListen()), 0.0f);
    source_->mute = false;

    engine_.audio().setEffectsMuted(true);
    EXPECT_EQ(peak(frameThenListen()), 0.0f);
    source_->isMusic = true;  // music is exempt
    EXPECT_NEAR(rms(frameThenListen()), full, full * 0.03f);
}

TEST_F(BackendTest, PlayerVolumesScaleMusicAndEffectsApart) {
    source_->Play();
    const float full = rms(frameThenListen());
    ASSERT_GT(full, 0.05f);

    // The values are master, music and effects. As an effect the source gets 0.5 x 0.5 = 0.25, as
    // music 0.5 x 1.0 = 0.5. With music at 0 in the last step it falls silent though master and
    // effects are at 1.
    engine_.audio().setVolumes({0.5f, 1.0f, 0.5f});  // master x effects: a quarter
    EXPECT_NEAR(rms(frameThenListen()), full * 0.25f, full * 0.03f);
    source_->isMusic = true;  // master x music: a half
    EXPECT_NEAR(rms(frameThenListen()), full * 0.5f, full * 0.03f);
    engine_.audio().setVolumes({1.0f, 0.0f, 1.0f});
    EXPECT_EQ(peak(frameThenListen()), 0.0f);
}

TEST_F(BackendTest, PauseResumeStopFollowTheSource) {
    source_->Play();
    frameThenListen(0.2);
    source_->Pause();
    EXPECT_EQ(peak(frameThenListen()), 0.0f);
    EXPECT_TRUE(device().isPaused(voice()));

    source_->Play();  // Play starts over
    frameThenListen(0.05);
    EXPECT_TRUE(device().isPlaying(voice()));
    // Tells a restart from a resume. About 0.23 seconds were rendered before the pause and 0.08
    // after Play, so a restarted voice is near 0.08 and a resumed one would be near 0.31. The
    // device's own play resumes a paused voice, so the backend has to rewind it.
    EXPECT_LT(device().offset(voice()), 0.15f);

    source_->Stop();
    EXPECT_EQ(peak(frameThenListen()), 0.0f);
    EXPECT_FALSE(device().isPlaying(voice()));
}

TEST_F(BackendTest, NonLoopingClipEndsWithTheLogicalSource) {
    source_->clip = engine_.assets().clip("tone:440:0.1");
    source_->Play();
    engine_.frame(kFrame);
    EXPECT_TRUE(device().isPlaying(voice()));
    // Renders 735 sample frames per engine frame to keep both clocks together. Eleven frames make
    // about 0.18 seconds, past the 0.1 second clip on either clock.
    for (int i = 0; i < 10; ++i) {
        engine_.frame(kFrame);
        device().render(frames(kFrame));
    }
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_FALSE(device().isPlaying(voice()));
}

TEST_F(BackendTest, ClipChangeReachesTheVoice) {
    source_->Play();
    frameThenListen();
    source_->setClip(engine_.assets().clip("tone:660:1"));
    source_->Play();
    EXPECT_NEAR(dominantFrequency(frameThenListen(0.2), kRate, 50, 3000), 660.0, 7.0);
}

TEST_F(BackendTest, DisabledSourceFreesItsVoice) {
    source_->Play();
    frameThenListen();
    EXPECT_EQ(device().voiceCount(), 1u);
    source_->setEnabled(false);
    // Checked with no frame in between: disabling must give the voice back at once.
    EXPECT_EQ(device().voiceCount(), 0u);
    EXPECT_EQ(peak(frameThenListen()), 0.0f);

    source_->setEnabled(true);  // playOnAwake plays it again
    EXPECT_GT(rms(frameThenListen()), 0.05f);
}

TEST_F(BackendTest, DeactivatedOrDestroyedObjectFallsSilent) {
    source_->Play();
    frameThenListen();
    source_->gameObject().setActive(false);
    EXPECT_EQ(peak(frameThenListen()), 0.0f);
    EXPECT_EQ(device().voiceCount(), 0u);

    source_->gameObject().setActive(true);
    EXPECT_GT(rms(frameThenListen()), 0.05f);
    // The source goes with its object, so source_ is not used after this. The voice count is
    // checked after one more frame.
    engine_.destroy(&source_->gameObject());
    engine_.frame(kFrame);
    EXPECT_EQ(device().voiceCount(), 0u);
}

TEST_F(BackendTest, ListenerFollowsTheCamera) {
    GameObject* cam = engine_.createObject("Camera");
    cam->addComponent<Camera>();
    cam->transform().setPosition(Vec3(10, 0, 0));
    source_->spatial = true;
    source_->loop = true;
    source_->transform().setPosition(Vec3(13, 0, 0));
    source_->Play();

    // Keeps the channels apart, which frameThenListen would mix together. Channel 0 is left and
    // channel 1 right.
    auto sides = [&] {
        engine_.frame(kFrame);
        device().render(frames(0.03));
        const std::vector<float> block = device().render(frames(0.1));
        return std::pair{rms(testing::channel(block, 0)), rms(testing::channel(block, 1))};
    };
    // The camera is at x = 10 and the source at x = 13, so it lies 3 units to the right. Turning
    // the camera by 180 degrees puts it on the left with neither of them moved.
    const auto [l, r] = sides();
    EXPECT_GT(r, 1.5f * l) << "source right of the camera";
    cam->transform().setEulerAngles(Vec3(0, 180, 0));
    const auto [l2, r2] = sides();
    EXPECT_GT(l2, 1.5f * r2) << "camera turned round";
}

TEST(InstallAudio, LoadsEveryClipFormThroughTheEngine) {
    Engine engine{REVLINE_SOURCE_DIR "/tests/engine/audio/data", nullptr};
    installAudio(engine);
    EXPECT_FLOAT_EQ(engine.assets().clip("sfx:engine")->length(), 1.0f);
    EXPECT_FLOAT_EQ(engine.assets().clip("music:menu")->length(), 9.6f);
    EXPECT_FLOAT_EQ(engine.assets().clip("tone:440:0.5")->length(), 0.5f);
    EXPECT_NEAR(engine.assets().clip("tone440.ogg")->length(), 0.25f, 0.01f);
    EXPECT_EQ(engine.assets().clip("sfx:coin")->source, "sfx:coin");
    // At run time an unknown sound is no sound and one warning, however often it is asked for.
    EXPECT_EQ(engine.assets().clip("sfx:honk"), nullptr);
    EXPECT_EQ(engine.assets().clip("sfx:honk"), nullptr);
    // One line in total: the second request for the unknown sound adds nothing, and neither did
    // loading the valid clips above.
    ASSERT_EQ(engine.log().lines().size(), 1u);
    EXPECT_NE(engine.log().lines()[0].text.find("sfx:honk"), std::string::npos) << engine.log().lines()[0].text;
    EXPECT_EQ(engine.audio().backend(), nullptr) << "headless runs use no sound device";
}

TEST(InstallAudio, WithoutADeviceSaysSoOnceAndRunsSilent) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    Engine engine{"", nullptr};
    // Has to come before installAudio, which in a headless engine doesn't look for an output
    // device and so would have nothing to report.
    engine.setHeadless(false);
    installAudio(engine);
    EXPECT_EQ(engine.audio().backend(), nullptr);
    int said = 0;
    for (const LogLine& line : engine.log().lines())
        said += line.formatted() == "info: audio: no output device, sound is off";
    EXPECT_EQ(said, 1);
    AudioSource* s = engine.createObject("S")->addComponent<AudioSource>();
    s->clip = engine.assets().clip("sfx:engine");
    s->Play();
    engine.frame(kFrame);
    // The source keeps its own state, so game code that asks isPlaying gets the same answer with
    // no backend attached.
    EXPECT_TRUE(s->isPlaying());
}

}  // namespace
}  // namespace revline
