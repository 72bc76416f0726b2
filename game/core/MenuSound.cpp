/*
 * Plays one sound from a list, chosen by index, through a single audio source.
 */
#include "game/core/MenuSound.h"

#include "engine/core/Reflection.h"

namespace revline {

// A request made while the source is still playing is dropped, not queued, and an index outside
// Sounds is ignored.
void MenuSound::MakeSound(int i) {
    AudioSource* source = Source.get();
    if (!source || source->isPlaying()) return;
    if (i < 0 || static_cast<size_t>(i) >= Sounds.size()) return;
    source->setClip(Sounds[static_cast<size_t>(i)]);
    source->Play();
}

}  // namespace revline

using revline::MenuSound;
REVLINE_COMPONENT(MenuSound, field(&MenuSound::Sounds, "Sounds"), field(&MenuSound::Source, "Source"),
                  op("MakeSound", &MenuSound::MakeSound))
