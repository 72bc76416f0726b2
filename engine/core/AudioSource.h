#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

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

class AudioListener : public Component {};

struct ListenerPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

// The player's sound levels, 0..1, applied at the output on top of each source's own volume.
struct AudioVolumes {
    float master = 1;
    float music = 1;
    float effects = 1;
    bool operator==(const AudioVolumes&) const = default;
    float of(const AudioSource& s) const { return master * (s.isMusic ? music : effects); }
};

// Output for the logical sources; the default does nothing (headless, no sound card).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void setVolumes(const AudioVolumes& /*volumes*/) {}
    virtual void sync(const std::vector<AudioSource*>& sources, const ListenerPose& listener, bool effectsMuted) = 0;
    virtual void sourceGone(uint64_t /*sourceId*/) {}
};

class AudioSystem {
public:
    void add(AudioSource* s);
    void remove(AudioSource* s);
    const std::vector<AudioSource*>& sources() const { return sources_; }
    void advance(float unscaledDt, const ListenerPose& listener);
    void setBackend(std::unique_ptr<AudioBackend> b) {
        backend_ = std::move(b);
        if (backend_) backend_->setVolumes(volumes_);
    }
    AudioBackend* backend() const { return backend_.get(); }
    // The sound-effects switch: every source not marked isMusic is silenced at the output.
    void setEffectsMuted(bool m) { effectsMuted_ = m; }
    bool effectsMuted() const { return effectsMuted_; }
    void setVolumes(const AudioVolumes& v) {
        volumes_ = v;
        if (backend_) backend_->setVolumes(v);
    }
    const AudioVolumes& volumes() const { return volumes_; }
    uint64_t nextId() { return ++lastId_; }

private:
    std::vector<AudioSource*> sources_;
    std::unique_ptr<AudioBackend> backend_;
    bool effectsMuted_ = false;
    AudioVolumes volumes_;
    uint64_t lastId_ = 0;
};

}  // namespace revline
