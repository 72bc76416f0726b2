#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace revline {

// A logical sound player. Its play position advances with real frame time × pitch, so headless runs
// know when a clip ends; an output back end (if any) mirrors it.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;  // scene data: 0 to kMaxPitch (the output plays nothing faster)
    static constexpr float kMaxPitch = 4;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool spatial = false;
    // Music is exempt from the sound-effects switch.
    bool isMusic = false;

    // Giving a different clip stops what was playing; the same clip changes nothing.
    void setClip(std::shared_ptr<AudioClip> c);
    void Play();  // from the start
    void Stop();
    void Pause();
    bool isPlaying() const { return playing_; }
    float playTime() const { return time_; }
    uint64_t id() const { return id_; }
    // Bumped at every Play(), so a back end can restart a voice.
    uint64_t playSerial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

    void advance(float unscaledDt);

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    uint64_t id_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace revline
