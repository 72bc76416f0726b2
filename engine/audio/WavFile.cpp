/*
 * Turns RIFF/WAVE bytes into mono 16-bit clips and back. Decoding first walks the chunks, noting
 * the format fields and where the sample bytes lie, then checks them, and only then mixes the
 * samples, so the two chunks may come in either order. Encoding builds the whole file in memory,
 * and write() hands those bytes to the file layer.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/files/FileAccess.h"

namespace revline {
namespace {

// Least significant byte first on every machine. The readers check no bounds, so the caller makes
// sure the bytes are there.
std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t readU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<ClipData> WavFile::decode(std::span<const std::uint8_t> b, std::string* error) {
    if (b.size() < 12 || !tagIs(b, 0, "RIFF") || !tagIs(b, 8, "WAVE")) {
        fail(error, "not a RIFF/WAVE file");
        return std::nullopt;
    }

    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::span<const std::uint8_t> data;
    bool haveData = false;

    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = readU32(b, at + 4);
        const std::size_t body = at + 8;
        // Writers that stream often leave a too-large size on the last chunk; take what is there.
        const std::size_t available = std::min<std::size_t>(size, b.size() - body);
        if (tagIs(b, at, "fmt ")) {
            if (available < 16) {
                fail(error, "fmt chunk is too short");
                return std::nullopt;
            }
            format = readU16(b, body);
            channels = readU16(b, body + 2);
            rate = readU32(b, body + 4);
            bits = readU16(b, body + 14);
            // The extensible form keeps the real format code in two bytes at offset 24, hence the
            // 26. A shorter chunk keeps 0xFFFE and is refused below.
            if (format == kFormatExtensible && available >= 26) format = readU16(b, body + 24);
            haveFormat = true;
        } else if (tagIs(b, at, "data")) {
            data = b.subspan(body, available);
            haveData = true;
        }
        // Chunks are padded to an even length and the size leaves the padding out: a 5-byte body
        // starting at 20 puts the next header at 26.
        at = body + std::size_t(size) + (size & 1u);
    }

    if (!haveFormat) {
        fail(error, "no fmt chunk");
        return std::nullopt;
    }
    if (format != kFormatPcm) {
        fail(error, "unsupported sample format " + std::to_string(format) + " (only PCM is read)");
        return std::nullopt;
    }
    if (bits != 8 && bits != 16) {
        fail(error, "unsupported " + std::to_string(bits) + "-bit samples (8 or 16 are read)");
        return std::nullopt;
    }
    if (channels == 0 || rate == 0 || rate > 384000) {
        fail(error, "bad channel count or sample rate");
        return std::nullopt;
    }
    if (!haveData) {
        fail(error, "no data chunk");
        return std::nullopt;
    }

    const std::size_t bytesPerSample = bits / 8;
    const std::size_t frameBytes = bytesPerSample * channels;
    // Rounds down, so a cut-off last frame is dropped: 7 bytes of 16-bit stereo, at 4 bytes a
    // frame, give one frame. The checks above keep frameBytes above zero.
    const std::size_t frames = data.size() / frameBytes;

    ClipData clip;
    clip.sampleRate = static_cast<int>(rate);
    clip.samples.resize(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        long sum = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            const std::size_t p = f * frameBytes + c * bytesPerSample;
            // 8-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            if (bits == 8) sum += (long(data[p]) - 128) * 256;
            else sum += static_cast<std::int16_t>(readU16(data, p));
        }
        // The average of 16-bit values fits 16 bits again; it rounds toward zero, so 100 and -51
        // give 24.
        clip.samples[f] = static_cast<std::int16_t>(sum / long(channels));
    }
    return clip;
}

std::vector<std::uint8_t> WavFile::encode(const ClipData& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // This size leaves out the RIFF tag and itself: 4 bytes for WAVE, 24 for the fmt chunk, 8 for
    // the data header, then the samples. 100 samples make 200 data bytes and 236 here.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, kFormatPcm);
    putU16(out, 1);
    putU32(out, static_cast<std::uint32_t>(clip.sampleRate));
    // Bytes per second for one channel of 2-byte samples: 44100 Hz gives 88200.
    putU32(out, static_cast<std::uint32_t>(clip.sampleRate) * 2);
    putU16(out, 2);
    putU16(out, 16);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (std::int16_t s : clip.samples) putU16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WavFile::write(const std::string& path, const ClipData& clip, std::string* error) {
    const std::vector<std::uint8_t> bytes = encode(clip);
    std::string why;
    if (files::writeFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, why)) return true;
    return fail(error, path + ": cannot write (" + why + ")");
}

}  // namespace revline
