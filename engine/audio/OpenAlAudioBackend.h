#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/OpenAlDevice.h"
#include "engine/core/AudioBackend.h"
#include "engine/core/AudioSource.h"
#include "engine/core/AudioVolumes.h"
#include "engine/core/ListenerPose.h"

namespace revline {

// Mirrors the logical AudioSources onto OpenAL voices once a frame: clip, start and pause,
// pitch, volume (mute and the sound-effects switch give silence), looping and world position;
// the listener follows the pose the audio system hands over (the active camera's).
class OpenAlAudioBackend : public AudioBackend {
public:
    explicit OpenAlAudioBackend(std::unique_ptr<OpenAlDevice> device);
    ~OpenAlAudioBackend() override;

    void sync(const std::vector<AudioSource*>& sources, const ListenerPose& listener, bool effectsMuted) override;
    void sourceGone(std::uint64_t sourceId) override;
    void setVolumes(const AudioVolumes& volumes) override { volumes_ = volumes; }

    OpenAlDevice& device() { return *device_; }
    // The voice that plays a source, 0 if it has none.
    OpenAlDevice::Voice voiceOf(std::uint64_t sourceId) const;

private:
    enum class State { Stopped, Playing, Paused };
    struct Mirror {
        OpenAlDevice::Voice voice = 0;
        std::shared_ptr<AudioClip> clip;
        std::uint64_t serial = 0;
        State state = State::Stopped;
        float gain = -1.0f, pitch = -1.0f;
        int loop = -1, spatial = -1;
        Vec3 position{0.0f};
        std::uint64_t seen = 0;
    };

    void update(AudioSource& source, Mirror& m, bool effectsMuted);

    std::unique_ptr<OpenAlDevice> device_;
    std::unordered_map<std::uint64_t, Mirror> mirrors_;
    std::uint64_t frame_ = 0;
    AudioVolumes volumes_;
};

}  // namespace revline
