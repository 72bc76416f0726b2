#include "engine/audio/InstallAudio.h"

#include "engine/audio/ClipSynth.h"
#include "engine/audio/MusicGenerator.h"

#include <cmath>
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/Engine.h"

namespace revline {

namespace {
constexpr int kSilentRate = 1000;
}

void installAudio(Engine& engine)
{
    const bool silent = engine.headless();
    engine.setClipDecoder([silent](const std::string& text, const std::string& contentDir,
                                   std::string* error) -> std::optional<AudioClip> {
        // Headless runs play nothing out loud: music loops (the costly ones to synthesise) only need
        // their length there, so they are silence of the same length.
        if (silent && text.rfind("music:", 0) == 0) {
            if (auto seconds = MusicGenerator::loopSeconds(text.substr(6))) {
                AudioClip clip;
                clip.source = text;
                clip.sampleRate = kSilentRate;
                clip.samples.assign(static_cast<std::size_t>(std::lround(*seconds * kSilentRate)), 0);
                return clip;
            }
        }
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
