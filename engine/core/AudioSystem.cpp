/*
 * Lists the enabled sources, moves each one's position on and then hands the whole list to the
 * back end, if there is one.
 */
#include "engine/core/AudioSystem.h"

#include <algorithm>

#include "engine/core/AudioSource.h"

namespace revline {

void AudioSystem::add(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::remove(AudioSource* s) {
    std::erase(sources_, s);
    // Told by id, as the source may soon be gone.
    if (backend_) backend_->sourceGone(s->id());
}

void AudioSystem::advance(float dt, const ListenerPose& listener) {
    for (AudioSource* s : sources_) s->advance(dt);
    if (backend_) backend_->sync(sources_, listener, effectsMuted_);
}

}  // namespace revline
