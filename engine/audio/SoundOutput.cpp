// Apart from InstallAudio.cpp: headless runs load clips without linking the sound output.
#include "engine/audio/InstallAudio.h"

#include <memory>

#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/AudioSystem.h"
#include "engine/core/Engine.h"

namespace revline {

void installAudio(Engine& engine) {
    installClipDecoder(engine);
    if (engine.headless()) return;
    std::string why;
    std::unique_ptr<OpenAlDevice> device = OpenAlDevice::openDefault(&why);
    if (!device) {
        engine.log().info("audio: no output device, sound is off");
        return;
    }
    engine.audio().setBackend(std::make_unique<OpenAlAudioBackend>(std::move(device)));
}

}  // namespace revline
