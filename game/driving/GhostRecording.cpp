/*
 * Samples a recorded lap by time and turns it into bytes and back. The bytes hold a magic number,
 * the version, scene and car names, lap time, sample rate, gate times, samples and last a checksum
 * over all before it. Writer and Reader handle the byte order, and encode and decode must go
 * through the fields in the same sequence. Decode checks the checksum first, then each field's
 * range, so a recording it returns can be sampled without further checks.
 */
#include "game/driving/GhostRecording.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace revline {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'R', 'V', 'G', 'H'};
// Three for position, four for rotation and one for steering; the loop in encode and the indices
// in decode must agree with this.
constexpr std::size_t kFloatsPerSample = 8;

// CRC-32 as zip files use it (reflected, polynomial 0xEDB88320).
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    // Built on the first call and kept: each entry is the result of running one byte value through
    // eight shift steps, so the loop below needs one lookup per byte.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Little-endian whatever the machine, so a file moves between machines.
class Writer {
public:
    void u16(std::uint16_t v) { bytes(&v, 2); }
    void u32(std::uint32_t v) { bytes(&v, 4); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    // The length takes 16 bits, which holds because encode cuts names to kMaxNameLength first.
    void text(const std::string& s) {
        u16(static_cast<std::uint16_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    std::vector<std::uint8_t> out;

private:
    // The buffer limits n to 4.
    void bytes(const void* v, std::size_t n) {
        std::uint8_t b[4];
        std::memcpy(b, v, n);
        if constexpr (std::endian::native == std::endian::big) std::reverse(b, b + n);
        out.insert(out.end(), b, b + n);
    }
};

// Reads from bytes it does not own, which must outlive it. The position never passes the end, so
// the subtraction in the length checks cannot wrap.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool u16(std::uint16_t& v) { return bytes(&v, 2); }
    bool u32(std::uint32_t& v) { return bytes(&v, 4); }
    // Infinities and NaN count as a failed read, so no field that decode accepts can hold one.
    bool f32(float& v) {
        std::uint32_t u;
        if (!u32(u)) return false;
        v = std::bit_cast<float>(u);
        return std::isfinite(v);
    }
    bool text(std::string& s, std::size_t maxLength) {
        std::uint16_t n;
        if (!u16(n) || n > maxLength || size_ - at_ < n) return false;
        s.assign(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return true;
    }
    std::size_t left() const { return size_ - at_; }

private:
    // A read that does not fit fails before anything is copied or the position moves.
    bool bytes(void* v, std::size_t n) {
        if (size_ - at_ < n) return false;
        std::uint8_t b[4];
        std::memcpy(b, data_ + at_, n);
        if constexpr (std::endian::native == std::endian::big) std::reverse(b, b + n);
        std::memcpy(v, b, n);
        at_ += n;
        return true;
    }
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace

// At 50 samples a second, t = 0.51 gives 25.5: halfway between samples 25 and 26. Negative times
// give the first sample, times past the end the last, and an empty recording a default pose.
GhostPose GhostRecording::poseAt(float t) const {
    if (samples.empty()) return {};
    const float at = std::max(t, 0.0f) * sampleRate;
    const auto last = samples.size() - 1;
    const auto i = std::min(static_cast<std::size_t>(at), last);
    if (i == last) return samples[last];
    const float k = at - static_cast<float>(i);
    const GhostPose& a = samples[i];
    const GhostPose& b = samples[i + 1];
    return {glm::mix(a.position, b.position, k), glm::slerp(a.rotation, b.rotation, k),
            a.steer + (b.steer - a.steer) * k};
}

float GhostRecording::duration() const {
    // The samples mark the ends of the intervals, so 501 of them at 50 a second last 10 seconds.
    return samples.empty() ? 0.0f : static_cast<float>(samples.size() - 1) / sampleRate;
}

// True for a recording without samples.
bool GhostRecording::within(const Vec3& min, const Vec3& max) const {
    return std::all_of(samples.begin(), samples.end(), [&](const GhostPose& p) {
        return glm::all(glm::greaterThanEqual(p.position, min)) && glm::all(glm::lessThanEqual(p.position, max));
    });
}

// Whatever exceeds the limits is cut off, since decode refuses counts and names above them. A
// recording with fewer than two samples is still written, but decode will not take it back.
std::vector<std::uint8_t> GhostRecording::encode() const {
    Writer w;
    w.out.assign(kMagic.begin(), kMagic.end());
    w.u32(kFormatVersion);
    w.text(scene.substr(0, kMaxNameLength));
    w.text(car.substr(0, kMaxNameLength));
    w.f32(lapTime);
    w.f32(sampleRate);
    const auto gates = std::min(splits.size(), kMaxGates);
    w.u16(static_cast<std::uint16_t>(gates));
    for (std::size_t g = 0; g < gates; ++g) w.f32(splits[g]);
    const auto count = std::min<std::size_t>(samples.size(), kMaxSamples);
    w.u32(static_cast<std::uint32_t>(count));
    for (std::size_t s = 0; s < count; ++s) {
        const GhostPose& p = samples[s];
        // The rotation goes out with w first, the order in which decode hands it to Quat.
        for (float v : {p.position.x, p.position.y, p.position.z, p.rotation.w, p.rotation.x, p.rotation.y,
                        p.rotation.z, p.steer})
            w.f32(v);
    }
    // The checksum is worked out before its own four bytes are added, so it covers everything from
    // the magic number on.
    w.u32(crc32(w.out.data(), w.out.size()));
    // A member of a local is not moved on return by itself; without the move the whole buffer
    // would be copied.
    return std::move(w.out);
}

std::optional<GhostRecording> GhostRecording::decode(const std::vector<std::uint8_t>& bytes, std::string& problem) {
    // Twelve bytes is the least that holds the magic number, the version and the checksum, and it
    // keeps the subtraction below from wrapping.
    if (bytes.size() < kMagic.size() + 8 || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        problem = "not a ghost file";
        return std::nullopt;
    }
    const std::size_t body = bytes.size() - 4;
    Reader tail(bytes.data() + body, 4);
    std::uint32_t stored = 0;
    tail.u32(stored);
    if (crc32(bytes.data(), body) != stored) {
        problem = "checksum mismatch";
        return std::nullopt;
    }
    // Leaves the checksum out, so that left() counts only bytes of the recording.
    Reader r(bytes.data() + kMagic.size(), body - kMagic.size());
    std::uint32_t version = 0;
    if (!r.u32(version) || version != kFormatVersion) {
        problem = "format version " + std::to_string(version) + ", expected " + std::to_string(kFormatVersion);
        return std::nullopt;
    }
    GhostRecording g;
    std::uint16_t gates = 0;
    std::uint32_t count = 0;
    // Set ahead for the returns that follow without a message of their own, and cleared at the end
    // on success.
    problem = "malformed header";
    if (!r.text(g.scene, kMaxNameLength) || !r.text(g.car, kMaxNameLength) || !r.f32(g.lapTime) ||
        !r.f32(g.sampleRate) || !r.u16(gates) || gates > kMaxGates)
        return std::nullopt;
    // Duration divides by the rate, so zero must not get through.
    if (!(g.lapTime > 0) || !(g.sampleRate > 0) || g.sampleRate > 1000) return std::nullopt;
    g.splits.resize(gates);
    for (float& s : g.splits)
        if (!r.f32(s)) return std::nullopt;
    // Checked before the samples are allocated, so a wrong count cannot ask for a huge block. The
    // bytes left must match exactly: 100 samples need 3200, and one more or fewer is refused.
    if (!r.u32(count) || count < 2 || count > kMaxSamples || r.left() != std::size_t{count} * kFloatsPerSample * 4) {
        problem = "wrong sample count";
        return std::nullopt;
    }
    g.samples.resize(count);
    problem = "bad sample";
    for (GhostPose& p : g.samples) {
        float v[kFloatsPerSample];
        for (float& f : v)
            if (!r.f32(f)) return std::nullopt;
        p.position = {v[0], v[1], v[2]};
        if (glm::any(glm::greaterThan(glm::abs(p.position), Vec3(kFarthest)))) return std::nullopt;
        const Quat q(v[3], v[4], v[5], v[6]);
        // A rotation close to zero length has no direction to normalize; one merely a little off
        // unit length is accepted and corrected.
        if (glm::length(q) < 0.5f) return std::nullopt;
        p.rotation = glm::normalize(q);
        p.steer = v[7];
    }
    problem.clear();
    return g;
}

}  // namespace revline
