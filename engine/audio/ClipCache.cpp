/*
 * Keeps clips as binary files named by a hash of their text and kGeneratorVersion. store() writes
 * a header, the text and the raw samples; load() checks them in that order and returns nullopt at
 * the first mismatch, which the caller treats as a clip still to be made. Numbers are in the
 * machine's own byte order, so entries do not carry over to a machine of the other order. Both
 * start from fileFor(), whose empty result turns the cache off.
 */
#include "engine/audio/ClipCache.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/files/FileAccess.h"
#include "engine/files/UserFolders.h"

namespace revline {
namespace {

constexpr char kMagic[8] = {'R', 'V', 'L', 'S', 'N', 'D', '1', '\n'};

// The result both names the files and serves as the checksum of the samples, so changing either
// constant orphans the entries already on disk.
std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Written as it lies in memory, 40 bytes: reserved fills what would otherwise be padding before
// the 8-byte frames. Changing a field's size or order changes the file format.
struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t sampleRate;
    std::uint32_t textBytes;
    std::uint32_t reserved;
    std::uint64_t frames;
    std::uint64_t checksum;  // of the samples
};

// read() may deliver less than asked or be interrupted by a signal, hence the loop. Reaching the
// end of the file early counts as failure.
bool readExactly(int fd, void* into, std::size_t size) {
    auto* p = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

ClipCache::ClipCache(std::string dir) : dir_(std::move(dir)) {}

std::string ClipCache::defaultDir() {
    const std::filesystem::path dir = UserFolders::game(UserFolder::Cache);
    return dir.empty() ? std::string() : (dir / "sounds").string();
}

std::string ClipCache::fileFor(const std::string& text) const {
    if (dir_.empty()) return "";
    const std::string key = text + "\n" + std::to_string(kGeneratorVersion);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(fnv1a(key.data(), key.size())));
    return dir_ + "/" + name;
}

std::optional<ClipData> ClipCache::load(const std::string& text) const {
    const std::string file = fileFor(text);
    if (file.empty()) return std::nullopt;
    const files::OpenedFile in = files::openForReading(file, files::kSoundCacheLimit);
    if (in.status != files::ReadStatus::Ok || in.size < sizeof(Header)) return std::nullopt;
    Header h{};
    if (!readExactly(in.handle.get(), &h, sizeof h)) return std::nullopt;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kGeneratorVersion ||
        h.textBytes != text.size() || h.sampleRate == 0)
        return std::nullopt;
    // The header's sizes must add up to the file's before anything is allocated for them.
    if (in.size < sizeof h + h.textBytes) return std::nullopt;
    // Cannot wrap below zero after the check above. For "tone:440:1" (10 bytes) at 44100 samples
    // the file has 40 + 10 + 88200 bytes, so rest is 88200 and frames must be 44100.
    const std::uint64_t rest = in.size - sizeof h - h.textBytes;
    if (rest % sizeof(std::int16_t) != 0 || h.frames != rest / sizeof(std::int16_t)) return std::nullopt;
    // Two texts can hash to the same file name, so the stored text decides whether this is the
    // right entry.
    std::string stored(h.textBytes, '\0');
    if (!readExactly(in.handle.get(), stored.data(), stored.size()) || stored != text) return std::nullopt;
    ClipData clip;
    clip.sampleRate = static_cast<int>(h.sampleRate);
    clip.samples.resize(static_cast<std::size_t>(h.frames));
    const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
    if (!readExactly(in.handle.get(), clip.samples.data(), bytes)) return std::nullopt;
    // One more read must hit the end of the file; otherwise it has grown since its size was taken.
    char more;
    if (::read(in.handle.get(), &more, 1) != 0) return std::nullopt;
    if (fnv1a(clip.samples.data(), bytes) != h.checksum) return std::nullopt;
    return clip;
}

void ClipCache::store(const std::string& text, const ClipData& clip) const {
    const std::string file = fileFor(text);
    if (file.empty()) return;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kGeneratorVersion;
    h.sampleRate = static_cast<std::uint32_t>(clip.sampleRate);
    h.textBytes = static_cast<std::uint32_t>(text.size());
    h.frames = clip.samples.size();
    const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
    h.checksum = fnv1a(clip.samples.data(), bytes);
    // A file of its own per writer, renamed into place: several starts may write the same entry.
    files::FileWriter out(file);
    std::string error;
    const files::WriteOptions cache{files::Durability::Cache, files::IfPresent::Replace};
    if (!out.open(error) || !out.write({reinterpret_cast<const char*>(&h), sizeof h}, error) ||
        !out.write(text, error) || !out.write({reinterpret_cast<const char*>(clip.samples.data()), bytes}, error))
        return;  // no cache, silently: the sound is made again next time
    out.commit(cache, error);
}

}  // namespace revline
