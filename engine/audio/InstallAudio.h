#pragma once

namespace revline {

class Engine;

// Makes every clip form load (generated sounds and music, tones, .wav and .ogg files) and, unless
// the engine runs headless, sends the sources to the default sound device. Without a device the
// game runs silent and says so once in the log.
void installAudio(Engine& engine);

// The clips alone, all a headless run needs (the sound output is built apart, see app/Display.h).
void installClipDecoder(Engine& engine);

}  // namespace revline
