#include "engine/audio/ClipCache.h"

#include <unistd.h>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace revline {
namespace {

constexpr char kMagic[8] = {'R', 'V', 'L', 'S', 'N', 'D', '1', '\n'};

std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t sampleRate;
    std::uint32_t textBytes;
    std::uint32_t reserved;
    std::uint64_t frames;
    std::uint64_t checksum;  // of the samples
};

}  // namespace

ClipCache::ClipCache(std::string dir) : dir_(std::move(dir)) {}

std::string ClipCache::defaultDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/revline/sounds";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.cache/revline/sounds";
    return "";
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
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kGeneratorVersion ||
        h.textBytes != text.size() || h.sampleRate == 0 || h.frames > (std::uint64_t(1) << 31))
        return std::nullopt;
    std::string stored(h.textBytes, '\0');
    if (!in.read(stored.data(), static_cast<std::streamsize>(stored.size())) || stored != text) return std::nullopt;
    ClipData clip;
    clip.sampleRate = static_cast<int>(h.sampleRate);
    clip.samples.resize(static_cast<std::size_t>(h.frames));
    const auto bytes = static_cast<std::streamsize>(clip.samples.size() * sizeof(std::int16_t));
    if (!in.read(reinterpret_cast<char*>(clip.samples.data()), bytes)) return std::nullopt;
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    if (fnv1a(clip.samples.data(), static_cast<std::size_t>(bytes)) != h.checksum) return std::nullopt;
    return clip;
}

void ClipCache::store(const std::string& text, const ClipData& clip) const {
    const std::string file = fileFor(text);
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    // A name of its own per writer: several starts may write the same entry at once.
    static std::atomic<unsigned> serial{0};
    const std::string temp = file + "." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".tmp";
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kGeneratorVersion;
    h.sampleRate = static_cast<std::uint32_t>(clip.sampleRate);
    h.textBytes = static_cast<std::uint32_t>(text.size());
    h.frames = clip.samples.size();
    const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
    h.checksum = fnv1a(clip.samples.data(), bytes);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.write(reinterpret_cast<const char*>(clip.samples.data()), static_cast<std::streamsize>(bytes));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace revline
