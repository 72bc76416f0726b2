#pragma once
// Every key the game keeps in the progress store, and the rules that compose per-car, per-showroom
// and per-item keys. Stored data relies on these exact texts: never rename one.
#include <string>
#include <string_view>

namespace revline::keys {

// Balances and the chosen car.
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Diamonds = "Diamonds";
inline constexpr std::string_view CurrentCar = "CurrentCar";
inline constexpr std::string_view CarSelected = "CarSelected";
inline constexpr std::string_view CurrentCarForUpgrade = "CurrentCarForUpgrade";

// Sound switches: 1 on, 0 off.
inline constexpr std::string_view IsMusic = "isMusic";
inline constexpr std::string_view IsSFX = "isSFX";

// The unlocks of the two paid maps every store has (further maps name theirs in content/maps.json).
// Despite the names they hold 1 for an open map.
inline constexpr std::string_view IsAirportLocked = "isAirportLocked";
inline constexpr std::string_view IsOffRoadLocked = "isOffRoadLocked";

// The car status marker that keeps a car open whatever the store says.
inline constexpr std::string_view UnlockedMarker = "SuparuBRZUnLocked";

// Suffixes joined straight onto a car name.
inline constexpr std::string_view SpeedLevelSuffix = "CurrentSpeedLevel";
inline constexpr std::string_view BrakeLevelSuffix = "CurrentBrakeLevel";
inline constexpr std::string_view TorqueLevelSuffix = "CurrentTorqueLevel";
inline constexpr std::string_view MaximumSpeedSuffix = "_MaximumSpeed";
inline constexpr std::string_view MaximumBrakeSuffix = "_MaximumBrake";
inline constexpr std::string_view MaximumTorqueSuffix = "_MaximumTorque";
inline constexpr std::string_view NOSSuffix = "NOS";
inline constexpr std::string_view TurboSuffix = "Turbo";
inline constexpr std::string_view IsLockedSuffix = "isLocked";

// Suffixes joined onto a car index (customisation garage).
inline constexpr std::string_view BodyKitSuffix = "_BodyKit";
inline constexpr std::string_view SpoilerSuffix = "_Spoiler";
inline constexpr std::string_view WheelsSuffix = "_Wheels";
inline constexpr std::string_view BodyPaintSuffix = "_BodyPaint";
inline constexpr std::string_view NeonColorSuffix = "_NeonColor";
inline constexpr std::string_view PerformanceStageSuffix = "_PerformanceStage";

inline constexpr std::string_view SelectedItemPrefix = "selectedItem";

// Time trial, per map: the prefix joined straight onto the scene name ("BestLapCity").
inline constexpr std::string_view BestLapPrefix = "BestLap";  // float seconds
inline constexpr std::string_view MedalPrefix = "Medal";  // 0 none, 1 bronze, 2 silver, 3 gold

// Races: how hard the rivals drive, "Easy", "Normal" (when unset) or "Hard".
inline constexpr std::string_view RaceDifficulty = "RaceDifficulty";
// Catch-up help for a player behind: 1 on, 0 (when unset) off.
inline constexpr std::string_view RaceCatchUp = "RaceCatchUp";
// Laps of a race started from the map choice, 1 to 5 (3 when unset).
inline constexpr std::string_view RaceLaps = "RaceLaps";
// Best finish per map and difficulty, joined straight on: "BestFinishCityNormal" (int, 1 a win).
inline constexpr std::string_view BestFinishPrefix = "BestFinish";
// The championship under way, or the last one until another starts (a string record, see
// game/core/ChampionshipRecord.h).
inline constexpr std::string_view Championship = "Championship";
// Championships won per difficulty, joined straight on: "ChampionshipsWonHard" (int).
inline constexpr std::string_view ChampionshipsWonPrefix = "ChampionshipsWon";

inline std::string str(std::string_view key) { return std::string(key); }

// Car name followed directly by the suffix: "KestrelisLocked".
inline std::string forCar(std::string_view carName, std::string_view suffix) {
    std::string k(carName);
    k += suffix;
    return k;
}

// Car index in plain decimal followed by the suffix: "3_BodyKit".
inline std::string forCarIndex(int carIndex, std::string_view suffix) {
    return std::to_string(carIndex) + std::string(suffix);
}

// "selectedItem" followed by the showroom's index: "selectedItem2".
inline std::string selectedItem(int showroomIndex) {
    return std::string(SelectedItemPrefix) + std::to_string(showroomIndex);
}

inline std::string bestLap(std::string_view scene) { return std::string(BestLapPrefix) + std::string(scene); }
inline std::string medal(std::string_view scene) { return std::string(MedalPrefix) + std::string(scene); }
inline std::string bestFinish(std::string_view scene, std::string_view difficulty) {
    return std::string(BestFinishPrefix) + std::string(scene) + std::string(difficulty);
}
inline std::string championshipsWon(std::string_view difficulty) {
    return std::string(ChampionshipsWonPrefix) + std::string(difficulty);
}

// An item's ownership flag is kept under the item's own name.
inline std::string item(std::string_view itemName) { return std::string(itemName); }

}  // namespace revline::keys
