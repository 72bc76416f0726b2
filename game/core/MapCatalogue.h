#pragma once
// The driving maps, one record each, as content/maps.json declares them (the content generators
// write it): what the map choice, the garage, the adverts, the time trial and the music read
// about a map. Adding a map is adding a record there and its scene.
//
// Without that file the catalogue holds the two paid maps every garage scene and every store rely
// on by name (builtIn): Airport, bought with coins, and OffRoad, bought with diamonds.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Balances.h"

namespace revline {

class Engine;

struct MapRecord {
    std::string scene;  // the map's scene, also its name in log lines ("Try Dunes For Free Ad Finished")
    std::string title;  // what the player reads ("The Dunes")
    int price = 0;  // 0: the map is always open
    Currency currency = Currency::Coins;
    std::string lockKey;  // its store flag, 1 = open; empty for a map that is always open
    std::string placement;  // the try-for-free advert's placement; empty: none
    std::string placementTitle;  // the heading of that advert
    std::string preview;  // the map card's picture (a texture text)
    // Time trial: seconds for gold, silver and bronze (0: no such medal) and the coins each pays.
    float medalTimes[3] = {0, 0, 0};
    int medalRewards[3] = {0, 0, 0};
    std::string circuit;  // the path of the map's circuit object in its scene; empty: none

    bool hasMedalTimes() const { return medalTimes[0] > 0 || medalTimes[1] > 0 || medalTimes[2] > 0; }
};

class MapCatalogue {
public:
    static constexpr const char* kFile = "maps.json";

    // The engine's catalogue, read from its content folder at the first call. Throws SceneError
    // (naming the file and the place) for a file that is there but wrong.
    static const MapCatalogue& of(Engine& engine);
    // Reads a catalogue file. `scenes`, when given, are the scenes a map may name.
    static MapCatalogue read(const std::string& file, const std::vector<std::string>& scenes = {});
    // The paid map of each currency the scenes name literally: what a coin price alone or a
    // diamond price alone buys, and what the try-for-free buttons of those two are fixed to.
    static const MapRecord& builtIn(Currency currency);

    const std::vector<MapRecord>& maps() const { return maps_; }
    // Whether the maps come from content (not the built-in two).
    bool declared() const { return declared_; }
    const MapRecord* find(std::string_view scene) const;
    // What the player reads for a map: its title, or its scene's name.
    std::string title(std::string_view scene) const;
    const MapRecord* byPlacement(std::string_view placement) const;
    // The built-in map of a currency as this catalogue has it (its record when it lists that
    // scene, the built-in one otherwise).
    const MapRecord& paid(Currency currency) const;

private:
    std::vector<MapRecord> maps_;
    bool declared_ = false;
};

}  // namespace revline
