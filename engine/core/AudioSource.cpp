/*
 * Keeps a sound's play state as flags and a position in seconds, whether or not anything is heard.
 * Play, Stop and Pause set that state, and advance moves the position on until the clip ends or
 * wraps. Enabling the component lists it with the audio system, which then calls advance;
 * disabling stops it and takes it off the list.
 */
#include "engine/core/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace revline {

void AudioSource::setClip(std::shared_ptr<AudioClip> c) {
    if (c == clip) return;
    Stop();
    clip = std::move(c);
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = clip->length() > 0;
    paused_ = false;
    time_ = 0;
    // Counts up even if the sound was already playing, so a restart shows.
    ++serial_;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (playing_) {
        playing_ = false;
        paused_ = true;
    }
}

void AudioSource::OnEnable() {
    // 0 means no id yet, as nextId starts at 1; later enables keep the first one.
    if (id_ == 0) id_ = engine().audio().nextId();
    engine().audio().add(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    engine().audio().remove(this);
}

void AudioSource::advance(float dt) {
    if (!playing_ || !clip) return;
    // A negative pitch holds the position still.
    time_ += dt * std::max(pitch, 0.0f);
    if (!std::isfinite(time_)) time_ = 0;  // a pitch no sound can have
    const float len = clip->length();
    if (time_ >= len) {
        if (loop && len > 0) {
            // One step whatever the pitch: subtracting the length in a loop never ends once the
            // time is so large that taking a length off leaves it unchanged.
            time_ = std::fmod(time_, len);
        } else {
            playing_ = false;
            time_ = 0;
        }
    }
}

}  // namespace revline

using revline::AudioSource;
REVLINE_COMPONENT(AudioSource, field(&AudioSource::clip, "clip"), field(&AudioSource::volume, "volume"),
                  field(&AudioSource::pitch, "pitch").within(0, AudioSource::kMaxPitch),
                  field(&AudioSource::loop, "loop"), field(&AudioSource::playOnAwake, "playOnAwake"),
                  field(&AudioSource::mute, "mute"), field(&AudioSource::spatial, "spatial"),
                  field(&AudioSource::isMusic, "isMusic"), op("Play", &AudioSource::Play),
                  op("Stop", &AudioSource::Stop))
