#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/ClipData.h"
#include "engine/core/Math.h"

namespace revline {

// Sound output through OpenAL Soft. A voice is one playing sound (an OpenAL source); clips are
// uploaded once and shared by every voice that plays them. Single-threaded: call from the thread
// that runs the frame.
class OpenAlDevice {
public:
    using Voice = std::uint32_t;  // 0 is never a valid voice
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 4.0f;

    // The default output device. Returns null with the reason in `why` when there is no real
    // output: no device could be opened, REVLINE_AUDIO=off, or OpenAL was told to use its null
    // driver (ALSOFT_DRIVERS=null).
    static std::unique_ptr<OpenAlDevice> openDefault(std::string* why);
    // Renders into memory instead of a sound card, in stereo at `sampleRate`; see render().
    static std::unique_ptr<OpenAlDevice> openLoopback(int sampleRate, std::string* why);

    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    bool isLoopback() const;

    // 0 when OpenAL has no more sources to give.
    Voice createVoice();
    void destroyVoice(Voice voice);
    std::size_t voiceCount() const;

    // Stops the voice and gives it these samples (mono 16-bit), uploaded once per `owner`, which
    // keeps them alive; a null owner clears the voice. Giving the clip it already has changes
    // nothing.
    void setClip(Voice voice, std::shared_ptr<const void> owner, int sampleRate, std::span<const std::int16_t> samples);
    void setClip(Voice voice, const std::shared_ptr<const ClipData>& clip) {
        if (clip) setClip(voice, clip, clip->sampleRate, clip->samples);
        else setClip(voice, nullptr, 0, {});
    }
    void play(Voice voice);  // from the start, or on from where pause() or setOffset() left it
    void pause(Voice voice);
    void stop(Voice voice);  // rewinds
    bool isPlaying(Voice voice) const;
    bool isPaused(Voice voice) const;
    void setOffset(Voice voice, float seconds);
    float offset(Voice voice) const;

    void setPitch(Voice voice, float pitch);  // clamped to [kMinPitch, kMaxPitch]
    void setGain(Voice voice, float gain);  // >= 0
    void setLoop(Voice voice, bool loop);
    // Spatial voices are placed in the world and fade with distance from the listener; the others
    // play centred at full level.
    void setSpatial(Voice voice, bool spatial);
    void setPosition(Voice voice, const Vec3& position);
    void setDistanceRange(Voice voice, float referenceDistance, float maxDistance);

    void setListener(const Vec3& position, const Vec3& forward, const Vec3& up);
    void setMasterGain(float gain);

    // Clips in the upload cache, and dropping those that no voice and no caller still holds.
    std::size_t bufferCount() const;
    void releaseUnusedBuffers();

    // Loopback only: mixes the next `frames` frames, interleaved left/right, full scale = 1.
    std::vector<float> render(int frames);

    static float clampPitch(float pitch);

private:
    struct State;
    explicit OpenAlDevice(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace revline
