/*
 * Plays sound through OpenAL by giving each voice id one OpenAL source and each clip one shared
 * buffer. Both tables live in State, together with the device and context they belong to. A
 * factory opens the device and context first, and the constructor then sets the distance model and
 * listener. After that a caller creates a voice, gives it a clip, sets its properties and plays
 * it. Calls on a voice look it up through State::find, which also makes this context current, so
 * an unknown id does nothing or gives a neutral result. Buffers outlive the voices that used them
 * until releaseUnusedBuffers sweeps them.
 */
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/audio/QuietProbing.h"

namespace revline {
namespace {

// The game's frame has +X right, +Y up, +Z forward; OpenAL's is right-handed, so mirror Z.
void toAl(const Vec3& v, ALfloat* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// An unset variable matches nothing, and the comparison is exact, so "OFF" does not count as
// "off".
bool envIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::string(v) == value;
}

// With the inverse clamped model and a rolloff of 1, gain is 5 / (5 + (distance - 5)): full up to
// 5 units, half at 10, and no lower than 5 / 500 = 0.01 from 500 units on.
constexpr float kDefaultReferenceDistance = 5.0f;
constexpr float kDefaultMaxDistance = 500.0f;

}  // namespace

struct OpenAlDevice::State {
    struct VoiceRec {
        ALuint source = 0;
        std::shared_ptr<const void> clip;  // owner of the samples in its buffer
        float length = 0.0f;
        int sampleRate = 0;
        bool spatial = false;
        Vec3 position{0.0f};
    };
    // One uploaded clip, keyed in `buffers` by the owner's address. Holding the owner here keeps
    // that address from being reused by another clip while the entry exists. `users` counts the
    // voices that have the buffer attached.
    struct BufferRec {
        std::shared_ptr<const void> clip;
        ALuint buffer = 0;
        int users = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::map<Voice, VoiceRec> voices;
    std::unordered_map<const void*, BufferRec> buffers;
    Voice nextVoice = 1;

    // Also cleans up after a factory that gave up halfway, when the context or device may still be
    // null. Sources go before buffers because OpenAL will not delete a buffer that is attached to
    // a source, and the context goes before its device.
    ~State() {
        if (context) {
            current();
            for (auto& [id, v] : voices) {
                alSourceStop(v.source);
                alSourcei(v.source, AL_BUFFER, 0);
                alDeleteSources(1, &v.source);
            }
            for (auto& [key, b] : buffers) alDeleteBuffers(1, &b.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Several devices may exist (tests open one after another); make ours the one AL calls reach.
    void current() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // Makes the context current as a side effect, so callers can make AL calls on the result
    // straight away. The pointer is valid until that voice is erased.
    VoiceRec* find(Voice id) {
        auto it = voices.find(id);
        if (it == voices.end()) return nullptr;
        current();
        return &it->second;
    }

    const VoiceRec* find(Voice id) const { return const_cast<State*>(this)->find(id); }

    // Returns the clip's buffer and counts one more user; each success needs a matching
    // releaseBuffer. Two voices on one clip cause one upload and a count of 2. On a cache hit the
    // rate and samples passed in are ignored. Failure returns 0 and caches nothing, so a later
    // call tries again.
    ALuint acquireBuffer(const std::shared_ptr<const void>& clip, int sampleRate,
                         std::span<const std::int16_t> samples) {
        auto it = buffers.find(clip.get());
        if (it == buffers.end()) {
            // AL errors stay set until read, so an older one is cleared here to keep it from being
            // blamed on the calls below.
            alGetError();
            ALuint buffer = 0;
            alGenBuffers(1, &buffer);
            if (alGetError() != AL_NO_ERROR) return 0;
            alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                         static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), sampleRate);
            if (alGetError() != AL_NO_ERROR) {
                alDeleteBuffers(1, &buffer);
                return 0;
            }
            it = buffers.emplace(clip.get(), BufferRec{clip, buffer, 0}).first;
        }
        ++it->second.users;
        return it->second.buffer;
    }

    // Only lowers the count. The buffer stays cached, so playing the clip again before the next
    // sweep needs no new upload.
    void releaseBuffer(const void* clip) {
        auto it = buffers.find(clip);
        if (it != buffers.end()) --it->second.users;
    }

    // A non-spatial voice is pinned to the listener: relative position zero and no rolloff. Its
    // world position stays in the record, ready for when it becomes spatial.
    void applySpatial(VoiceRec& v) {
        ALfloat p[3] = {0.0f, 0.0f, 0.0f};
        if (v.spatial) toAl(v.position, p);
        alSourcei(v.source, AL_SOURCE_RELATIVE, v.spatial ? AL_FALSE : AL_TRUE);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, v.spatial ? 1.0f : 0.0f);
        alSourcefv(v.source, AL_POSITION, p);
    }
};

OpenAlDevice::OpenAlDevice(std::unique_ptr<State> state) : state_(std::move(state)) {
    // The distance model belongs to the context, so ours has to be current before it is set.
    state_->current();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    setListener(Vec3(0.0f), kForward, kUp);
}

OpenAlDevice::~OpenAlDevice() = default;

std::unique_ptr<OpenAlDevice> OpenAlDevice::openDefault(std::string* why) {
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return std::unique_ptr<OpenAlDevice>();
    };
    if (envIs("REVLINE_AUDIO", "off")) return fail("sound turned off by REVLINE_AUDIO=off");
    if (envIs("ALSOFT_DRIVERS", "null")) return fail("OpenAL is set to its null driver");

    quietOutputProbing();
    auto state = std::make_unique<State>();
    state->device = alcOpenDevice(nullptr);
    // From here on, a failed return destroys the local State, which closes whatever was opened so
    // far.
    if (!state->device) return fail("no output device");
    state->context = alcCreateContext(state->device, nullptr);
    if (!state->context) return fail("cannot create an OpenAL context");
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(state)));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openLoopback(int sampleRate, std::string* why) {
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return std::unique_ptr<OpenAlDevice>();
    };
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("OpenAL has no loopback rendering");
    auto openLoop =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    // Kept in State, since render() has to call it through this pointer.
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoop || !supported || !render) return fail("OpenAL loopback functions missing");

    auto state = std::make_unique<State>();
    state->loopback = true;
    state->renderSamples = render;
    state->device = openLoop(nullptr);
    if (!state->device) return fail("cannot open a loopback device");
    if (!supported(state->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
        return fail("loopback cannot render stereo at " + std::to_string(sampleRate) + " Hz");
    // Float output (no dither), plain panning and no limiter, so what is measured is the mix itself.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            sampleRate,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT,
                            ALC_FALSE,
                            0};
    state->context = alcCreateContext(state->device, attrs);
    if (!state->context) return fail("cannot create a loopback context");
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(state)));
}

bool OpenAlDevice::isLoopback() const { return state_->loopback; }

OpenAlDevice::Voice OpenAlDevice::createVoice() {
    state_->current();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Ids are counted separately from OpenAL's source names, which may be reused after deletion,
    // so an old id does not reach a newer voice's source. Starting at 1 leaves 0 free to mean
    // failure.
    const Voice id = state_->nextVoice++;
    State::VoiceRec& v = state_->voices[id];
    v.source = source;
    alSourcef(source, AL_REFERENCE_DISTANCE, kDefaultReferenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, kDefaultMaxDistance);
    state_->applySpatial(v);
    return id;
}

void OpenAlDevice::destroyVoice(Voice voice) {
    State::VoiceRec* v = state_->find(voice);
    if (!v) return;
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    alDeleteSources(1, &v->source);
    // Must come before the erase, which frees the record `v` points to.
    if (v->clip) state_->releaseBuffer(v->clip.get());
    state_->voices.erase(voice);
}

std::size_t OpenAlDevice::voiceCount() const { return state_->voices.size(); }

void OpenAlDevice::setClip(Voice voice, std::shared_ptr<const void> owner, int sampleRate,
                           std::span<const std::int16_t> samples) {
    State::VoiceRec* v = state_->find(voice);
    // The same owner returns early, so a playing voice is not interrupted. A null owner goes on
    // and clears the voice.
    if (!v || (owner && v->clip == owner)) return;
    // OpenAL refuses to change the buffer of a playing or paused source, so it is stopped first.
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    if (v->clip) state_->releaseBuffer(v->clip.get());
    // The record is emptied before the early returns below, so a failed upload leaves a voice
    // without a clip rather than one still naming the old clip.
    v->clip.reset();
    v->length = 0.0f;
    // An empty clip gets no buffer: playing it simply ends at once.
    if (!owner || samples.empty() || sampleRate <= 0) return;
    const ALuint buffer = state_->acquireBuffer(owner, sampleRate, samples);
    if (!buffer) return;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    v->clip = std::move(owner);
    v->sampleRate = sampleRate;
    // Length in seconds at normal pitch: 44100 samples at 22050 Hz give 2.0.
    v->length = static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
}

void OpenAlDevice::play(Voice voice) {
    if (State::VoiceRec* v = state_->find(voice)) alSourcePlay(v->source);
}

void OpenAlDevice::pause(Voice voice) {
    if (State::VoiceRec* v = state_->find(voice)) alSourcePause(v->source);
}

void OpenAlDevice::stop(Voice voice) {
    if (State::VoiceRec* v = state_->find(voice)) {
        alSourceStop(v->source);
        // Takes the source from stopped back to its initial state, with the offset at the start.
        alSourceRewind(v->source);
    }
}

bool OpenAlDevice::isPlaying(Voice voice) const {
    const State::VoiceRec* v = state_->find(voice);
    if (!v) return false;
    // The state is asked of OpenAL each time, so a voice that ran out by itself reports false. The
    // preset value stands if the query fails.
    ALint s = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &s);
    return s == AL_PLAYING;
}

bool OpenAlDevice::isPaused(Voice voice) const {
    const State::VoiceRec* v = state_->find(voice);
    if (!v) return false;
    ALint s = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &s);
    return s == AL_PAUSED;
}

void OpenAlDevice::setOffset(Voice voice, float seconds) {
    State::VoiceRec* v = state_->find(voice);
    if (!v || !v->clip) return;
    // OpenAL rejects an offset past the end, so requests stop one sample short of it. For a 2
    // second clip at 22050 Hz, asking for 3 gives about 1.99995 and the voice ends almost at once.
    // A voice with a clip has a positive rate, so the division is sound.
    const float last = std::max(0.0f, v->length - 1.0f / float(v->sampleRate));
    alSourcef(v->source, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, last));
}

float OpenAlDevice::offset(Voice voice) const {
    const State::VoiceRec* v = state_->find(voice);
    if (!v) return 0.0f;
    ALfloat s = 0.0f;
    alGetSourcef(v->source, AL_SEC_OFFSET, &s);
    return s;
}

// Public so that callers can compare the value really used: 5 and 8 both become 4, and the
// mirroring backend then sends no second change.
float OpenAlDevice::clampPitch(float pitch) {
    if (!(pitch > kMinPitch)) return kMinPitch;  // also catches NaN
    return std::min(pitch, kMaxPitch);
}

void OpenAlDevice::setPitch(Voice voice, float pitch) {
    if (State::VoiceRec* v = state_->find(voice)) alSourcef(v->source, AL_PITCH, clampPitch(pitch));
}

void OpenAlDevice::setGain(Voice voice, float gain) {
    // Written so that NaN, like a negative gain, becomes silence.
    if (State::VoiceRec* v = state_->find(voice)) alSourcef(v->source, AL_GAIN, gain > 0.0f ? gain : 0.0f);
}

void OpenAlDevice::setLoop(Voice voice, bool loop) {
    if (State::VoiceRec* v = state_->find(voice)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlDevice::setSpatial(Voice voice, bool spatial) {
    State::VoiceRec* v = state_->find(voice);
    if (!v || v->spatial == spatial) return;
    v->spatial = spatial;
    state_->applySpatial(*v);
}

void OpenAlDevice::setPosition(Voice voice, const Vec3& position) {
    State::VoiceRec* v = state_->find(voice);
    if (!v) return;
    // Remembered even while the voice is not spatial, but not sent then, since it would be taken
    // as an offset from the listener and pull the sound off centre.
    v->position = position;
    if (v->spatial) {
        ALfloat p[3];
        toAl(position, p);
        alSourcefv(v->source, AL_POSITION, p);
    }
}

void OpenAlDevice::setDistanceRange(Voice voice, float referenceDistance, float maxDistance) {
    State::VoiceRec* v = state_->find(voice);
    if (!v) return;
    // Keeps the reference above zero and the maximum no smaller than it: (10, 5) becomes 10 and
    // 10.
    const float ref = std::max(referenceDistance, 0.01f);
    alSourcef(v->source, AL_REFERENCE_DISTANCE, ref);
    alSourcef(v->source, AL_MAX_DISTANCE, std::max(maxDistance, ref));
}

void OpenAlDevice::setListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    state_->current();
    ALfloat p[3];
    toAl(position, p);
    alListenerfv(AL_POSITION, p);
    // OpenAL wants one array of six: the forward direction, then up.
    ALfloat orientation[6];
    toAl(forward, orientation);
    toAl(up, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlDevice::setMasterGain(float gain) {
    state_->current();
    // Listener gain scales every voice in this context, on top of the voice's own gain.
    alListenerf(AL_GAIN, gain > 0.0f ? gain : 0.0f);
}

std::size_t OpenAlDevice::bufferCount() const { return state_->buffers.size(); }

void OpenAlDevice::releaseUnusedBuffers() {
    state_->current();
    for (auto it = state_->buffers.begin(); it != state_->buffers.end();) {
        // Both tests matter: no voice has the buffer attached, and the cache holds the last
        // reference to the clip. A clip someone still keeps for later stays uploaded.
        if (it->second.users == 0 && it->second.clip.use_count() == 1) {
            alDeleteBuffers(1, &it->second.buffer);
            it = state_->buffers.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<float> OpenAlDevice::render(int frames) {
    if (!state_->loopback || frames <= 0) return {};
    state_->current();
    // Two floats per frame, so 512 frames give 1024 values. A loopback device advances its voices
    // only when asked to render, so each call continues where the last one ended.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    state_->renderSamples(state_->device, out.data(), frames);
    return out;
}

}  // namespace revline
