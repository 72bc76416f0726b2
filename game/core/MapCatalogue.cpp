/*
 * Turns the map list of a JSON file into checked records and answers lookups over them. Each
 * engine holds one catalogue, filled at the first request from the content folder or, when the
 * file is absent, from the two built-in maps. Reading checks each entry by itself first, then
 * against the entries before it and the known scenes. The first fault throws with its place in the
 * file, so callers get a whole catalogue or none. Lookups walk the records in file order and
 * return pointers or references into them.
 */
#include "game/core/MapCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/core/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/ProgressKeys.h"

namespace revline {
namespace {

// A record's place in the file, for messages: "content/maps.json: maps[2] (Desert).price".
struct Place {
    // Borrowed from the caller, so a Place must not outlive the file name it was made with.
    const std::string& file;
    std::size_t index;
    std::string scene;
    // An empty scene or key drops its part: entry 2 that is not an object reads as "maps[2]" and
    // no more.
    std::string at(const std::string& key) const {
        return file + ": maps[" + std::to_string(index) + "]" + (scene.empty() ? "" : " (" + scene + ")") +
               (key.empty() ? "" : "." + key);
    }
    [[noreturn]] void fail(const std::string& key, const std::string& what) const {
        throw SceneError(at(key) + ": " + what);
    }
};

std::string readText(const Place& place, const Json& value, const char* key) {
    if (!value.is_string()) place.fail(key, "expected a string, found " + jsonTypeName(value));
    return value.get<std::string>();
}

// The range is tested as long long before narrowing, so a huge number is refused instead of
// wrapping; the upper limit still fits an int. 5.0 is refused too, as it is not stored as an
// integer.
int readCount(const Place& place, const Json& value, const char* key) {
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1000000000)
        place.fail(key, "expected a whole number from 0 to 1000000000");
    return value.get<int>();
}

template <class T, class Read>
void readThree(const Place& place, const Json& value, const char* key, T (&out)[3], Read read) {
    if (!value.is_array() || value.size() != 3) place.fail(key, "expected a list of three: gold, silver, bronze");
    for (std::size_t i = 0; i < 3; ++i) out[i] = read(value[i]);
}

// Fields may come in any order and absent ones keep the defaults of MapRecord, so rules that join
// several fields wait until the loop is done. An unknown name is an error, which turns a misspelt
// field into a message instead of a silent default.
MapRecord readRecord(const Place& place, const Json& j) {
    if (!j.is_object()) place.fail("", "expected an object of the map's fields");
    MapRecord m;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "scene") {
            m.scene = readText(place, v, "scene");
        } else if (key == "title") {
            m.title = readText(place, v, "title");
        } else if (key == "price") {
            m.price = readCount(place, v, "price");
        } else if (key == "currency") {
            const std::string c = readText(place, v, "currency");
            if (c == "coins") m.currency = Currency::Coins;
            else if (c == "diamonds") m.currency = Currency::Diamonds;
            else place.fail(key, "expected \"coins\" or \"diamonds\", found \"" + c + "\"");
        } else if (key == "lockKey") {
            m.lockKey = readText(place, v, "lockKey");
        } else if (key == "placement") {
            m.placement = readText(place, v, "placement");
        } else if (key == "placementTitle") {
            m.placementTitle = readText(place, v, "placementTitle");
        } else if (key == "preview") {
            m.preview = readText(place, v, "preview");
        } else if (key == "medalTimes") {
            readThree(place, v, "medalTimes", m.medalTimes, [&](const Json& t) {
                if (!t.is_number() || t.get<double>() < 0 || t.get<double>() > 3600)
                    place.fail("medalTimes", "expected seconds from 0 to 3600");
                return t.get<float>();
            });
        } else if (key == "medalRewards") {
            readThree(place, v, "medalRewards", m.medalRewards,
                      [&](const Json& c) { return readCount(place, c, "medalRewards"); });
        } else if (key == "circuit") {
            m.circuit = readText(place, v, "circuit");
        } else {
            place.fail(key, "unknown field");
        }
    }
    // Catches both a missing scene and one given as "".
    if (m.scene.empty()) place.fail("scene", "every map names its scene");
    // Must come before the advert heading is made, which uses the title: with no title, scene
    // "Dunes" gives "Try Dunes"; with title "The Dunes" it gives "Try The Dunes".
    if (m.title.empty()) m.title = m.scene;
    if (m.price > 0 && m.lockKey.empty()) place.fail("lockKey", "a map with a price needs a lock key");
    if (m.placementTitle.empty() && !m.placement.empty()) m.placementTitle = "Try " + m.title;
    return m;
}

// Price, preview, medals and circuit keep their defaults here.
MapRecord builtInRecord(const char* scene, Currency currency, std::string_view lockKey, const char* placement) {
    MapRecord m;
    m.scene = m.title = scene;
    m.currency = currency;
    m.lockKey = std::string(lockKey);
    m.placement = placement;
    m.placementTitle = std::string("Try ") + scene;
    return m;
}

// The engine's slot for its catalogue. An empty optional means not loaded yet, which differs from
// a loaded catalogue that lists no maps.
struct Loaded {
    std::optional<MapCatalogue> catalogue;
};

}  // namespace

// The two records are made once and live until the program ends, so references to them can be
// handed out freely.
const MapRecord& MapCatalogue::builtIn(Currency currency) {
    static const MapRecord coins =
        builtInRecord("Airport", Currency::Coins, keys::IsAirportLocked, "rewardedVideoTAFF");
    static const MapRecord diamonds =
        builtInRecord("OffRoad", Currency::Diamonds, keys::IsOffRoadLocked, "rewardedVideoTORFF");
    return currency == Currency::Coins ? coins : diamonds;
}

MapCatalogue MapCatalogue::read(const std::string& file, const std::vector<std::string>& scenes) {
    const Json j = SceneLoader::readJson(file);
    if (!j.is_object() || !j.contains("maps") || !j["maps"].is_array())
        throw SceneError(file + ": expected {\"maps\": [{\"scene\": \"Name\", ...}, ...]}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "maps") throw SceneError(file + ": " + it.key() + ": unknown field");
    MapCatalogue catalogue;
    catalogue.declared_ = true;
    std::set<std::string> lockKeys, placements;
    for (std::size_t i = 0; i < j["maps"].size(); ++i) {
        const Json& entry = j["maps"][i];
        // The scene name is picked out before the entry is checked, so that a message about any of
        // its fields can already name the map.
        const bool named = entry.is_object() && entry.contains("scene") && entry["scene"].is_string();
        const Place place{file, i, named ? entry["scene"].get<std::string>() : std::string()};
        MapRecord m = readRecord(place, entry);
        // The catalogue holds just the earlier entries at this point, so the later of two
        // duplicates is the one reported.
        if (catalogue.find(m.scene)) place.fail("scene", "a second record for this scene");
        // An empty scene list switches this check off.
        if (!scenes.empty() && std::find(scenes.begin(), scenes.end(), m.scene) == scenes.end())
            place.fail("scene", "no such scene in scenes.json");
        // Two maps with one lock key would share one store flag, so opening one would open the
        // other. Maps without a key are left out, since several may have none.
        if (!m.lockKey.empty() && !lockKeys.insert(m.lockKey).second)
            place.fail("lockKey", "\"" + m.lockKey + "\" is another map's lock key");
        // byPlacement returns a single map, so a placement has to lead to just one.
        if (!m.placement.empty() && !placements.insert(m.placement).second)
            place.fail("placement", "\"" + m.placement + "\" is another map's placement");
        // Moved last, once the checks above have finished with the record's texts.
        catalogue.maps_.push_back(std::move(m));
    }
    return catalogue;
}

const MapCatalogue& MapCatalogue::of(Engine& engine) {
    std::optional<MapCatalogue>& loaded = engine.shared<Loaded>().catalogue;
    if (loaded) return *loaded;
    const std::string file = engine.contentDir() + "/" + kFile;
    // With the error code, a failed look at the disk does not throw but counts as no file.
    if (std::error_code error; std::filesystem::exists(file, error)) {
        // If this throws, the slot stays empty and the next call reads the file again.
        loaded = read(file, engine.catalogue());
    } else {
        // A fresh catalogue has declared_ false, which is how callers tell the built-in pair from
        // maps read from content.
        loaded.emplace();
        loaded->maps_ = {builtIn(Currency::Coins), builtIn(Currency::Diamonds)};
    }
    return *loaded;
}

const MapRecord* MapCatalogue::find(std::string_view scene) const {
    for (const MapRecord& m : maps_)
        if (m.scene == scene) return &m;
    return nullptr;
}

std::string MapCatalogue::title(std::string_view scene) const {
    const MapRecord* m = find(scene);
    return m && !m->title.empty() ? m->title : std::string(scene);
}

const MapRecord* MapCatalogue::byPlacement(std::string_view placement) const {
    // Maps without an advert have an empty placement, so an empty query would otherwise match the
    // first of them.
    if (placement.empty()) return nullptr;
    for (const MapRecord& m : maps_)
        if (m.placement == placement) return &m;
    return nullptr;
}

// Goes by the built-in map's scene name, not by the currency of the listed records. It has a
// result for either currency, even when the file lists neither map.
const MapRecord& MapCatalogue::paid(Currency currency) const {
    const MapRecord& fixed = builtIn(currency);
    const MapRecord* listed = find(fixed.scene);
    return listed ? *listed : fixed;
}

}  // namespace revline
