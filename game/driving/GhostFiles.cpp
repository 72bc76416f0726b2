/*
 * Stores one encoded recording per scene, either as a file or in a map shared through the engine.
 * The constructor makes that choice once, and an empty directory_ stands for memory from then on.
 * Both ways hold the same encoded bytes, so load puts a ghost from memory through the same
 * decoding and scene check as one from disk.
 */
#include "game/driving/GhostFiles.h"

#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/files/FileAccess.h"
#include "engine/prefs/PrefsStore.h"

namespace revline {
namespace {

namespace fs = std::filesystem;

// Ghosts of a store that lives in memory, per engine.
struct MemoryGhosts {
    std::map<std::string, std::vector<std::uint8_t>> bytes;
};

}  // namespace

GhostFiles::GhostFiles(Engine& engine) : engine_(engine) {
    const std::string& store = engine.prefs().path();
    // A store at data/progress.db gives data/ghosts.
    if (store != ":memory:" && !store.empty()) directory_ = (fs::path(store).parent_path() / "ghosts").string();
}

// Letting neither separators nor dots through keeps the file inside the ghosts directory. The
// length limit is the one encode cuts names at, so an accepted name comes back whole and passes
// load's comparison.
bool GhostFiles::usableName(const std::string& scene) {
    if (scene.empty() || scene.size() > GhostRecording::kMaxNameLength) return false;
    for (char c : scene)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

std::string GhostFiles::pathFor(const std::string& scene) const {
    if (directory_.empty() || !usableName(scene)) return {};
    return (fs::path(directory_) / (scene + ".ghost")).string();
}

bool GhostFiles::save(const GhostRecording& ghost, std::string& problem) {
    if (!usableName(ghost.scene)) {
        problem = "scene name \"" + ghost.scene + "\" cannot name a ghost file";
        return false;
    }
    const std::vector<std::uint8_t> bytes = ghost.encode();
    if (directory_.empty()) {
        // Replaces the scene's earlier ghost, as writing the file does.
        engine_.shared<MemoryGhosts>().bytes[ghost.scene] = bytes;
        return true;
    }
    const std::string path = pathFor(ghost.scene);
    std::string why;
    if (!files::writeFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, why)) {
        problem = path + ": " + why;
        return false;
    }
    return true;
}

// Changes `out` only when it returns Loaded, so a caller's recording survives every failure.
// Missing leaves `problem` as it was.
GhostFiles::Read GhostFiles::load(const std::string& scene, GhostRecording& out, std::string& problem) const {
    std::vector<std::uint8_t> bytes;
    if (directory_.empty()) {
        const auto& shelf = engine_.shared<MemoryGhosts>().bytes;
        const auto it = shelf.find(scene);
        if (it == shelf.end()) return Read::Missing;
        bytes = it->second;
    } else {
        const std::string path = pathFor(scene);
        // The directory is set here, so an empty path means the name is not usable; save refuses
        // such names, so there is nothing to find.
        if (path.empty()) return Read::Missing;
        const files::FileBytes read = files::readFile(path, files::kGhostLimit);
        if (read.status == files::ReadStatus::Missing) return Read::Missing;
        if (!read.ok()) {
            problem = read.problem;
            return Read::Unreadable;
        }
        bytes.assign(read.bytes.begin(), read.bytes.end());
    }
    auto ghost = GhostRecording::decode(bytes, problem);
    if (!ghost) return Read::Damaged;
    // Catches an intact file that sits under another scene's name, such as one copied or renamed
    // by hand.
    if (ghost->scene != scene) {
        problem = "recorded on " + ghost->scene;
        return Read::Damaged;
    }
    out = std::move(*ghost);
    return Read::Loaded;
}

}  // namespace revline
