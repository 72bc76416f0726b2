#include "engine/audio/InstallAudio.h"

#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/MusicGenerator.h"

#include <cmath>
#include <future>
#include <memory>
#include "engine/core/Engine.h"

namespace revline {

namespace {

constexpr int kSilentRate = 1000;

AudioClip clipOf(const std::string& text, ClipData data) {
    AudioClip clip;
    clip.source = text;
    clip.sampleRate = data.sampleRate;
    clip.samples = std::move(data.samples);
    return clip;
}

// A music loop read back or made on a thread of its own, so the first frames do not wait for it
// (the music starts a moment later): even read back, a loop is megabytes. The loop's length is
// known before a sample is there.
AudioClip musicMadeAside(const std::string& text, std::size_t frames, std::shared_ptr<const ClipCache> cache) {
    AudioClip clip;
    clip.source = text;
    clip.sampleRate = ClipSynth::kSampleRate;
    clip.pending = std::make_shared<PendingSamples>();
    clip.pending->frames = frames;
    clip.pending->samples = std::async(std::launch::async, [text, frames, cache]() -> std::vector<std::int16_t> {
        try {
            if (std::optional<ClipData> cached = cache->load(text);
                cached && cached->sampleRate == ClipSynth::kSampleRate && cached->samples.size() == frames)
                return std::move(cached->samples);
            if (std::optional<ClipData> data = ClipSynth::synthesize(text, "", nullptr);
                data && data->samples.size() == frames) {
                cache->store(text, *data);
                return std::move(data->samples);
            }
        } catch (...) {}
        return std::vector<std::int16_t>(frames, 0);  // what cannot be made plays as silence
    });
    return clip;
}

}  // namespace

void installClipDecoder(Engine& engine) {
    const bool silent = engine.headless();
    auto cache = std::make_shared<const ClipCache>(ClipCache::defaultDir());
    engine.assets().setClipDecoder([silent, cache](const std::string& text, const std::string& contentDir,
                                                   std::string* error) -> std::optional<AudioClip> {
        const bool music = text.rfind("music:", 0) == 0;
        if (music) {
            // Headless runs play nothing out loud: music loops only need their length there, so
            // they are silence of the same length.
            if (silent) {
                if (auto seconds = MusicGenerator::loopSeconds(text.substr(6))) {
                    AudioClip clip;
                    clip.source = text;
                    clip.sampleRate = kSilentRate;
                    clip.samples.assign(static_cast<std::size_t>(std::lround(*seconds * kSilentRate)), 0);
                    return clip;
                }
            }
        }
        // Generated sounds come from the cache once a start has made them (a second of tone is
        // dearer to make than to read back).
        const bool generated = music || text.rfind("sfx:", 0) == 0 || text.rfind("tone:", 0) == 0;
        if (music)
            if (auto frames = MusicGenerator::loopFrames(text.substr(6), ClipSynth::kSampleRate))
                return musicMadeAside(text, *frames, cache);
        if (generated)
            if (std::optional<ClipData> cached = cache->load(text)) return clipOf(text, std::move(*cached));
        std::optional<ClipData> data = ClipSynth::synthesize(text, contentDir, error);
        if (!data) return std::nullopt;
        if (generated) cache->store(text, *data);
        return clipOf(text, std::move(*data));
    });
}

}  // namespace revline
