/*
 * Tests the OpenAL wrapper by itself, without an engine. The loopback device produces sound when
 * render is called and not in real time, so positions and levels follow from the number of frames
 * asked for. A typical test creates a voice, gives it a clip, sets its properties, plays it, and
 * renders a stretch to measure. Changes of gain or position are followed by a short render whose
 * result is dropped, as OpenAL glides to the new value. The last tests cover the pitch limits and
 * the search for a real output.
 */
#include "engine/audio/OpenAlDevice.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/ClipSynth.h"
#include "tests/ScopedEnv.h"
#include "tests/engine/audio/SignalMeasure.h"

namespace revline {
namespace {

using testing::dominantFrequency;
using testing::mixDown;
using testing::peak;
using testing::rms;

constexpr int kRate = 44100;

// Returns a shared pointer because the device's buffers are tied to the clip object: who still
// holds it decides whether a buffer may go. Each call makes a new object, so the same text asked
// for twice gives two clips. A failed synthesis is recorded and gives an empty clip.
std::shared_ptr<const ClipData> clip(const std::string& text) {
    std::string error;
    auto c = ClipSynth::synthesize(text, "", &error);
    EXPECT_TRUE(c) << error;
    return std::make_shared<const ClipData>(c.value_or(ClipData{}));
}

int frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

class Loopback : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    void SetUp() override {
        std::string why;
        // A new device for each test, so voices and buffers counted in one don't come from
        // another. If it can't be opened, the assertion keeps the test body from running.
        device_ = OpenAlDevice::openLoopback(kRate, &why);
        ASSERT_TRUE(device_) << why;
    }

    // Hands back a voice that has its clip but is not playing yet, so a test can set pitch, loop
    // or offset first.
    OpenAlDevice::Voice voiceWith(const std::shared_ptr<const ClipData>& c) {
        const OpenAlDevice::Voice v = device_->createVoice();
        EXPECT_NE(v, 0u);
        device_->setClip(v, c);
        return v;
    }

    std::unique_ptr<OpenAlDevice> device_;
};

struct PitchCase {
    float pitch;
    double expectHz;
};

// Takes WithParamInterface and not TestWithParam, since Loopback already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class LoopbackPitch : public Loopback, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(LoopbackPitch, ToneComesOutAtPitchTimesItsFrequency) {
    const OpenAlDevice::Voice v = voiceWith(clip("tone:440:2"));
    device_->setPitch(v, GetParam().pitch);
    device_->play(v);
    device_->render(frames(0.05));  // past the fade-in
    // With the 0.05 seconds before it, this renders 0.3 seconds. At the highest pitch of 4 that
    // uses 1.2 seconds of the tone, so the 2 second clip doesn't end while it is measured.
    const std::vector<float> out = mixDown(device_->render(frames(0.25)));
    EXPECT_NEAR(dominantFrequency(out, kRate, 50, 4000), GetParam().expectHz, GetParam().expectHz * 0.01);
}

INSTANTIATE_TEST_SUITE_P(Pitches, LoopbackPitch,
                         ::testing::Values(PitchCase{1.0f, 440.0}, PitchCase{2.0f, 880.0}, PitchCase{0.5f, 220.0},
                                           PitchCase{10.0f, 1760.0}));  // clamped to 4

TEST_F(Loopback, GainScalesLevelAndZeroIsSilent) {
    const auto tone = clip("tone:440:1");
    const OpenAlDevice::Voice loud = voiceWith(tone);
    device_->play(loud);
    const float full = rms(mixDown(device_->render(frames(0.2))));
    EXPECT_GT(full, 0.05f);

    device_->setGain(loud, 0.5f);
    device_->render(frames(0.05));  // OpenAL glides gain changes over a few milliseconds
    EXPECT_NEAR(rms(mixDown(device_->render(frames(0.1)))), full * 0.5f, full * 0.05f);

    device_->setGain(loud, 0.0f);
    device_->render(frames(0.05));
    // 0.6 seconds of a 1 second tone have been rendered by the end of this call, so the silence is
    // due to the gain and not to the clip running out.
    EXPECT_EQ(peak(mixDown(device_->render(frames(0.2)))), 0.0f);
}

TEST_F(Loopback, NonLoopingClipStopsAfterItsLength) {
    const OpenAlDevice::Voice v = voiceWith(clip("tone:440:0.2"));
    device_->play(v);
    // 0.15 of 0.2 seconds are played here. The next 0.1 seconds bring the total to 0.25, past the
    // end.
    EXPECT_GT(rms(mixDown(device_->render(frames(0.15)))), 0.05f);
    EXPECT_TRUE(device_->isPlaying(v));
    device_->render(frames(0.1));
    EXPECT_FALSE(device_->isPlaying(v));
    EXPECT_EQ(peak(mixDown(device_->render(frames(0.1)))), 0.0f);
}

TEST_F(Loopback, LoopingClipKeepsPlaying) {
    const OpenAlDevice::Voice v = voiceWith(clip("sfx:engine"));
    device_->setLoop(v, true);
    device_->play(v);
    device_->render(frames(2.5));
    EXPECT_TRUE(device_->isPlaying(v));
    EXPECT_GT(rms(mixDown(device_->render(frames(0.2)))), 0.05f);
    // 2.5 and 0.2 seconds of a one second loop make 2.7, so the offset has wrapped twice and
    // stands near 0.7.
    EXPECT_NEAR(device_->offset(v), 0.7f, 0.02f);
}

TEST_F(Loopback, PauseHoldsThePlacePlayResumesAndStopRewinds) {
    const OpenAlDevice::Voice v = voiceWith(clip("tone:440:1"));
    device_->play(v);
    device_->render(frames(0.3));
    device_->pause(v);
    EXPECT_TRUE(device_->isPaused(v));
    // The place is read while paused and must not move during the 0.2 seconds rendered next. play
    // then goes on from there, to about 0.5. After stop the offset is 0 again.
    const float held = device_->offset(v);
    EXPECT_NEAR(held, 0.3f, 0.02f);
    EXPECT_EQ(peak(mixDown(device_->render(frames(0.2)))), 0.0f);
    EXPECT_FLOAT_EQ(device_->offset(v), held);

    device_->play(v);
    device_->render(frames(0.2));
    EXPECT_NEAR(device_->offset(v), held + 0.2f, 0.02f);

    device_->stop(v);
    EXPECT_FALSE(device_->isPlaying(v));
    EXPECT_EQ(device_->offset(v), 0.0f);
}

TEST_F(Loopback, SeekBeforePlayStartsThere) {
    const OpenAlDevice::Voice v = voiceWith(clip("tone:440:1"));
    // An offset set on a voice that isn't playing must be kept until play. 0.8 plus 0.1 gives 0.9,
    // and 0.15 more passes the end of the one second clip.
    device_->setOffset(v, 0.8f);
    device_->play(v);
    device_->render(frames(0.1));
    EXPECT_NEAR(device_->offset(v), 0.9f, 0.02f);
    device_->render(frames(0.15));
    EXPECT_FALSE(device_->isPlaying(v));

    device_->setOffset(v, 50.0f);  // past the end: held to the last sample, never an error
    device_->play(v);
    device_->render(frames(0.01));
    EXPECT_FALSE(device_->isPlaying(v));
}

TEST_F(Loopback, SpatialVoicesPanAndFadeWithDistance) {
    const auto tone = clip("tone:440:3");
    const OpenAlDevice::Voice v = voiceWith(tone);
    device_->setSpatial(v, true);
    device_->setListener(Vec3(0, 0, 0), kForward, kUp);
    device_->setLoop(v, true);
    device_->play(v);

    // Moves the voice, lets the change settle, then returns the left and right levels separately.
    // The clip loops, so the number of calls doesn't matter.
    auto levels = [&](const Vec3& at) {
        device_->setPosition(v, at);
        device_->render(frames(0.05));
        const std::vector<float> block = device_->render(frames(0.1));
        return std::pair{rms(testing::channel(block, 0)), rms(testing::channel(block, 1))};
    };
    const auto [rightL, rightR] = levels(Vec3(3, 0, 0));
    EXPECT_GT(rightR, rightL * 1.5f) << "a source on +X is on the listener's right";
    const auto [leftL, leftR] = levels(Vec3(-3, 0, 0));
    EXPECT_GT(leftL, leftR * 1.5f);

    // Turning the listener round swaps the sides.
    device_->setListener(Vec3(0, 0, 0), -kForward, kUp);
    const auto [turnedL, turnedR] = levels(Vec3(3, 0, 0));
    EXPECT_GT(turnedL, turnedR * 1.5f);

    device_->setListener(Vec3(0, 0, 0), kForward, kUp);
    const auto [nearL, nearR] = levels(Vec3(0, 0, 5));
    const auto [farL, farR] = levels(Vec3(0, 0, 80));
    // Both channels are summed, so panning doesn't enter into it: 80 units away must be less than
    // a fifth as loud as 5 units away.
    EXPECT_LT(farL + farR, 0.2f * (nearL + nearR));

    // Non-spatial ignores where it is: centred, at the level of a source within reach.
    device_->setSpatial(v, false);
    // Far off and to the side, a position that would both pan and fade a spatial voice. The result
    // must be equal on both sides and match the level measured at 5 units.
    const auto [flatL, flatR] = levels(Vec3(40, 0, 80));
    EXPECT_NEAR(flatL, flatR, flatL * 0.01f);
    EXPECT_NEAR(flatL + flatR, nearL + nearR, 0.01f * (nearL + nearR));
}

TEST_F(Loopback, ClipsAreUploadedOncePerClip) {
    const auto coin = clip("sfx:coin");
    const auto a = voiceWith(coin);
    const auto b = voiceWith(coin);
    // The click is passed as a temporary, so the test keeps no pointer to it, while coin stays
    // held until the test ends. Two voices share the coin buffer, which makes three voices on two
    // buffers.
    const auto c = voiceWith(clip("sfx:click"));
    EXPECT_EQ(device_->voiceCount(), 3u);
    EXPECT_EQ(device_->bufferCount(), 2u);

    device_->destroyVoice(c);
    // A buffer goes when no voice uses it and nobody outside the device holds its clip. Destroying
    // a voice doesn't have to free its buffer at once, so the counts are read after this call.
    device_->releaseUnusedBuffers();
    EXPECT_EQ(device_->bufferCount(), 1u) << "the click has no voice and no owner left";

    device_->destroyVoice(a);
    device_->destroyVoice(b);
    device_->releaseUnusedBuffers();
    EXPECT_EQ(device_->bufferCount(), 1u) << "the coin clip is still held by the test";
    EXPECT_EQ(device_->voiceCount(), 0u);
}

TEST_F(Loopback, EmptyClipsAndDeadVoicesAreHarmless) {
    const auto v = voiceWith(clip("silence:0"));
    device_->play(v);
    device_->render(frames(0.01));
    EXPECT_FALSE(device_->isPlaying(v));

    device_->destroyVoice(v);
    // The voice no longer exists. Calls that change it must do nothing, and queries must answer as
    // for a stopped voice: not playing, at offset 0.
    device_->play(v);
    device_->setPitch(v, 2.0f);
    EXPECT_FALSE(device_->isPlaying(v));
    EXPECT_EQ(device_->offset(v), 0.0f);
}

TEST_F(Loopback, TwoDevicesKeepTheirOwnVoices) {
    std::string why;
    // OpenAL calls act on whichever context is current, so each device has to select its own
    // before it touches a voice. Calls to the two are interleaved here to show a mix-up: the
    // second device never plays and must render pure silence, while the first goes on sounding.
    auto other = OpenAlDevice::openLoopback(kRate, &why);
    ASSERT_TRUE(other) << why;
    const auto mine = voiceWith(clip("tone:440:1"));
    device_->play(mine);
    const auto theirs = other->createVoice();
    other->setClip(theirs, clip("tone:880:1"));
    EXPECT_GT(rms(mixDown(device_->render(frames(0.1)))), 0.05f);
    EXPECT_EQ(peak(mixDown(other->render(frames(0.1)))), 0.0f);
    EXPECT_TRUE(device_->isPlaying(mine));
}

TEST(OpenAlPitch, ClampsToWhatOpenAlAccepts) {
    EXPECT_EQ(OpenAlDevice::clampPitch(1.5f), 1.5f);
    EXPECT_EQ(OpenAlDevice::clampPitch(0.0f), OpenAlDevice::kMinPitch);
    EXPECT_EQ(OpenAlDevice::clampPitch(-3.0f), OpenAlDevice::kMinPitch);
    // NaN compares false with everything, so a clamp built on plain comparisons could let it
    // through. It must end up at the lowest pitch.
    EXPECT_EQ(OpenAlDevice::clampPitch(std::nanf("")), OpenAlDevice::kMinPitch);
    EXPECT_EQ(OpenAlDevice::clampPitch(100.0f), OpenAlDevice::kMaxPitch);
}

TEST(OpenAlDefault, ReportsNoOutputWhenToldTo) {
    // Two separate ways to turn sound off. Each must yield no device along with a reason that can
    // be shown.
    for (const auto& [name, value] : {std::pair{"REVLINE_AUDIO", "off"}, std::pair{"ALSOFT_DRIVERS", "null"}}) {
        test::ScopedEnv told(name, value);
        std::string why;
        EXPECT_FALSE(OpenAlDevice::openDefault(&why));
        EXPECT_FALSE(why.empty());
    }
}

// Whether or not this machine has a sound output, looking for one leaves the terminal alone.
TEST(DefaultOutput, ProbingPrintsNothing) {
    // Clears the variables for this test, so an outside setting can't skip the search or raise
    // OpenAL's own log level.
    test::ScopedEnv drivers("ALSOFT_DRIVERS", std::nullopt);
    test::ScopedEnv off("REVLINE_AUDIO", std::nullopt);
    test::ScopedEnv level("ALSOFT_LOGLEVEL", std::nullopt);
    std::FILE* captured = std::tmpfile();
    ASSERT_TRUE(captured);
    // Text still buffered goes to the old destination before the switch. The redirection works on
    // descriptor 2 and not on the stderr stream, so it also catches libraries that write to the
    // descriptor directly.
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(::fileno(captured), 2);
    std::string why;
    auto device = OpenAlDevice::openDefault(&why);
    // Closed while stderr is still redirected, so anything printed on closing is caught as well.
    device.reset();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    // The duplicated descriptor shares its file position with this stream, which therefore stands
    // at the end of what was written.
    std::rewind(captured);
    std::string printed;
    // c is an int so that EOF stays distinct from a byte of 0xFF.
    for (int c; (c = std::fgetc(captured)) != EOF;) printed += static_cast<char>(c);
    std::fclose(captured);
    EXPECT_EQ(printed, "") << (device ? "opened" : why);
}

}  // namespace
}  // namespace revline
