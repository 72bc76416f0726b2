#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/AudioVolumes.h"
#include "engine/core/ListenerPose.h"

namespace revline {

class AudioSource;

// Output for the logical sources; the default does nothing (headless, no sound card).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void setVolumes(const AudioVolumes& /*volumes*/) {}
    virtual void sync(const std::vector<AudioSource*>& sources, const ListenerPose& listener, bool effectsMuted) = 0;
    virtual void sourceGone(uint64_t /*sourceId*/) {}
};

}  // namespace revline
