#include "engine/audio/InstallAudio.h"

#include "engine/audio/ClipSynth.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/Engine.h"

namespace revline {

void installAudio(Engine& engine)
{
    engine.setClipDecoder([](const std::string& text, const std::string& contentDir,
                             std::string* error) -> std::optional<AudioClip> {
        std::optional<ClipData> data = ClipSynth::synthesize(text, contentDir, error);
        if (!data) return std::nullopt;
        AudioClip clip;
        clip.source = text;
        clip.sampleRate = data->sampleRate;
        clip.samples = std::move(data->samples);
        return clip;
    });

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
