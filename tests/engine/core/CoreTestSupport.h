/*
 * Gives engine tests a temporary content folder and an engine that reads from it. The folder lives
 * as long as its TempContent, so that object should outlive the engine built on it.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"

namespace revline::test {

// A throwaway content folder: write scenes.json and scene files into it.
class TempContent {
public:
    TempContent() {
        // The process id separates test programs running at once, and the counter separates
        // folders within one program.
        dir_ = std::filesystem::temp_directory_path() /
               ("revline-core-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dir_ / "scenes");
    }
    ~TempContent() {
        // With an error code, a failed removal is ignored rather than thrown out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void write(const std::string& rel, const std::string& text) const { std::ofstream(dir_ / rel) << text; }
    void scene(const std::string& name, const std::string& json) const { write("scenes/" + name + ".json", json); }
    std::string path() const { return dir_.string(); }

private:
    static int& counter() {
        static int c = 0;
        return c;
    }
    std::filesystem::path dir_;
};

inline std::unique_ptr<Engine> makeEngine(const TempContent& c) {
    auto e = std::make_unique<Engine>(c.path(), PrefsStore::open(":memory:"));
    return e;
}

}  // namespace revline::test
