#pragma once

namespace revline {

// Looking for a sound output makes the libraries underneath talk on standard error: the audio
// library's own errors, and the sound system's configuration errors on a machine without a sound
// card. The game reports the outcome itself (one log line), so silence both before probing; a log
// level the player set in ALSOFT_LOGLEVEL is kept.
void quietOutputProbing();

}  // namespace revline
