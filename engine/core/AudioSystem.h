/*
 * Shares one list of sources, the volumes and the effects switch between the game and an optional
 * output. Sources add and remove themselves, and advance is meant to run once a frame. Without a
 * back end the settings are still kept.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/AudioBackend.h"
#include "engine/core/AudioVolumes.h"
#include "engine/core/ListenerPose.h"

namespace revline {

class AudioSource;

class AudioSystem {
public:
    void add(AudioSource* s);
    void remove(AudioSource* s);
    const std::vector<AudioSource*>& sources() const { return sources_; }
    void advance(float unscaledDt, const ListenerPose& listener);
    void setBackend(std::unique_ptr<AudioBackend> b) {
        backend_ = std::move(b);
        // A back end set late starts with the volumes chosen before it came.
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
    // Not owned; a source leaves in its OnDisable.
    std::vector<AudioSource*> sources_;
    std::unique_ptr<AudioBackend> backend_;
    bool effectsMuted_ = false;
    AudioVolumes volumes_;
    uint64_t lastId_ = 0;
};

}  // namespace revline
