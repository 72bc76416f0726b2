/*
 * Turns the settings file into an AdSettings that can be used whatever the file holds. load deals
 * with the file and hands its text to parse, which starts from the struct's defaults and lets each
 * valid key overwrite its own field. Faults in single keys are gathered and reported together, so
 * one bad value does not cost the others. Callers who pass a null warning get the same settings
 * without the message.
 */
#include "platform/ads/AdSettings.h"

#include <nlohmann/json.hpp>

#include "engine/files/FileAccess.h"
#include "engine/files/UserFolders.h"

namespace revline {
namespace {

using Json = nlohmann::json;

// Takes 1 to 20 digits and nothing else, so "-5", "1.5" and an empty string all fail.
bool isDecimal(const std::string& s) {
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

void readSeconds(const Json& j, const char* key, float& out, std::vector<std::string>& problems) {
    // The type is tested first because get<double>() throws on a string. Both 0 and 3600 are
    // accepted; on failure out is left alone and so keeps its default.
    if (!j.is_number() || j.get<double>() < 0 || j.get<double>() > 3600) {
        problems.push_back(std::string("\"") + key + "\" must be a number of seconds from 0 to 3600");
        return;
    }
    out = j.get<float>();
}

}  // namespace

std::string AdSettings::defaultPath() {
    // With no config folder the result is an empty path, which load takes as having no file.
    const std::filesystem::path dir = UserFolders::game(UserFolder::Config);
    return dir.empty() ? std::string() : (dir / "ads.json").string();
}

AdSettings AdSettings::load(const std::string& path, std::string* warning) {
    if (path.empty()) return {};
    const files::FileBytes read = files::readFile(path, files::kSettingsLimit);
    // Tested before ok() so that having no file stays silent, while one that exists but cannot be
    // read gives a warning.
    if (read.status == files::ReadStatus::Missing) return {};
    if (!read.ok()) {
        if (warning) *warning = "ads settings " + path + " " + read.problem + "; using the defaults";
        return {};
    }
    return parse(read.bytes, path, warning);
}

AdSettings AdSettings::parse(const std::string& text, const std::string& fileName, std::string* warning) {
    AdSettings s;
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        if (warning) *warning = "ads settings " + fileName + ": not valid JSON (" + e.what() + "); using the defaults";
        return {};
    }
    if (!j.is_object()) {
        if (warning) *warning = "ads settings " + fileName + ": expected an object of settings; using the defaults";
        return {};
    }
    std::vector<std::string> problems;
    // The library keeps object keys sorted, so problems are listed by key and not in file order. A
    // key repeated in the file is seen once, with its last value.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "gameId") {
            // The id must be quoted in the file: a bare number is refused even when its digits are
            // right.
            if (v.is_string() && isDecimal(v.get<std::string>())) {
                s.gameId = v.get<std::string>();
            } else {
                problems.push_back("\"gameId\" must be a string of decimal digits");
            }
        } else if (key == "testMode") {
            if (v.is_boolean()) {
                s.testMode = v.get<bool>();
            } else {
                problems.push_back("\"testMode\" must be true or false");
            }
        } else if (key == "readyDelaySeconds") {
            readSeconds(v, "readyDelaySeconds", s.readyDelaySeconds, problems);
        } else if (key == "advertSeconds") {
            readSeconds(v, "advertSeconds", s.advertSeconds, problems);
        } else if (key == "skipAfterSeconds") {
            readSeconds(v, "skipAfterSeconds", s.skipAfterSeconds, problems);
        } else if (key == "placements") {
            // The ids are collected apart and moved in only if all are good, so one bad entry
            // keeps the whole default list. An empty list is valid and leaves no placements.
            bool ok = v.is_array();
            std::vector<std::string> ids;
            if (ok)
                for (const Json& p : v) {
                    if (!p.is_string() || p.get<std::string>().empty()) {
                        ok = false;
                        break;
                    }
                    ids.push_back(p.get<std::string>());
                }
            if (ok) {
                s.placements = std::move(ids);
            } else {
                problems.push_back("\"placements\" must be a list of placement ids");
            }
        } else {
            problems.push_back("unknown setting \"" + key + "\"");
        }
    }
    if (!problems.empty() && warning) {
        std::string all;
        for (auto& p : problems) all += (all.empty() ? "" : "; ") + p;
        *warning = "ads settings " + fileName + ": " + all + "; those use their defaults";
    }
    return s;
}

}  // namespace revline
