#include "engine/audio/OpenAlAudioBackend.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace revline {
namespace {

// Dropping clips nobody uses any more is cheap but needless every frame.
constexpr std::uint64_t kBufferSweepFrames = 300;

}  // namespace

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<OpenAlDevice> device) : device_(std::move(device)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    for (auto& [id, m] : mirrors_) device_->destroyVoice(m.voice);
}

OpenAlDevice::Voice OpenAlAudioBackend::voiceOf(std::uint64_t sourceId) const {
    auto it = mirrors_.find(sourceId);
    return it == mirrors_.end() ? 0 : it->second.voice;
}

void OpenAlAudioBackend::sync(const std::vector<AudioSource*>& sources, const ListenerPose& listener,
                              bool effectsMuted) {
    ++frame_;
    device_->setListener(listener.position, listener.rotation * kForward, listener.rotation * kUp);
    for (AudioSource* source : sources) {
        // Only a source on an active object sounds, whatever its own state says.
        if (!source || !source->isActiveAndEnabled()) continue;
        auto it = mirrors_.find(source->id());
        if (it == mirrors_.end()) {
            // Sources that never play need no voice; OpenAL has a limited number of them.
            if (!source->isPlaying()) continue;
            const OpenAlDevice::Voice voice = device_->createVoice();
            if (voice == 0) continue;
            it = mirrors_.emplace(source->id(), Mirror{}).first;
            it->second.voice = voice;
        }
        it->second.seen = frame_;
        update(*source, it->second, effectsMuted);
    }
    // A source that left the list without a goodbye still must not keep sounding.
    std::erase_if(mirrors_, [&](auto& entry) {
        if (entry.second.seen == frame_) return false;
        device_->destroyVoice(entry.second.voice);
        return true;
    });
    if (frame_ % kBufferSweepFrames == 0) device_->releaseUnusedBuffers();
}

void OpenAlAudioBackend::sourceGone(std::uint64_t sourceId) {
    auto it = mirrors_.find(sourceId);
    if (it == mirrors_.end()) return;
    device_->destroyVoice(it->second.voice);
    mirrors_.erase(it);
}

void OpenAlAudioBackend::update(AudioSource& s, Mirror& m, bool effectsMuted) {
    const OpenAlDevice::Voice v = m.voice;
    // A clip whose samples are still being made plays once they are there, from where the
    // logical source has got to by then.
    const std::shared_ptr<AudioClip> playable = s.clip && s.clip->ready() ? s.clip : nullptr;
    if (playable != m.clip) {
        m.clip = playable;
        if (m.clip) device_->setClip(v, m.clip, m.clip->sampleRate, m.clip->samples);
        else device_->setClip(v, nullptr, 0, {});
        m.state = State::Stopped;
    }
    if (s.clip && !m.clip) return;  // not ready yet

    const float gain = s.mute || (effectsMuted && !s.isMusic) ? 0.0f : std::max(s.volume, 0.0f) * volumes_.of(s);
    if (gain != m.gain) device_->setGain(v, m.gain = gain);
    const float pitch = OpenAlDevice::clampPitch(s.pitch);
    if (pitch != m.pitch) device_->setPitch(v, m.pitch = pitch);
    if (int(s.loop) != m.loop) device_->setLoop(v, (m.loop = s.loop) != 0);
    if (int(s.spatial) != m.spatial) device_->setSpatial(v, (m.spatial = s.spatial) != 0);
    if (s.spatial) {
        const Vec3 at = s.transform().position();
        if (at != m.position) device_->setPosition(v, m.position = at);
    }

    if (s.isPlaying()) {
        const bool restart = m.serial != s.playSerial() || m.state == State::Stopped;
        // A looping voice that OpenAL let finish (its clip swapped to loop late) starts again.
        const bool ended = m.state == State::Playing && s.loop && !device_->isPlaying(v);
        if (restart || m.state == State::Paused || ended) {
            device_->setOffset(v, s.playTime());
            device_->play(v);
            m.serial = s.playSerial();
            m.state = State::Playing;
        }
    } else if (s.playTime() > 0.0f) {
        // Paused: the logical source keeps its place.
        if (m.state == State::Playing) {
            device_->pause(v);
            m.state = State::Paused;
        }
    } else if (m.state != State::Stopped) {
        device_->stop(v);
        m.state = State::Stopped;
    }
}

}  // namespace revline
