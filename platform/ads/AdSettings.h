#pragma once
// The ads network's settings: which game it serves adverts for and how the simulated network
// behaves. Read from $XDG_CONFIG_HOME/revline/ads.json (~/.config/revline/ads.json without it).
#include <string>
#include <vector>

namespace revline {

struct AdSettings {
    std::string gameId = "3361522";
    bool testMode = false;
    float readyDelaySeconds = 2;  // from initialise (or the end of an advert) to ready
    float advertSeconds = 15;  // length of a simulated advert
    float skipAfterSeconds = 5;  // when the skip button appears
    std::vector<std::string> placements{
        "video", "rewardedVideo", "rewardedVideoFC", "rewardedVideoTCFF", "rewardedVideoTAFF", "rewardedVideoTORFF"};

    static std::string defaultPath();
    // A missing file gives the defaults silently. A file that cannot be read or parsed gives the
    // defaults and one warning naming it; bad or unknown keys keep their defaults, all named in
    // that one warning.
    static AdSettings load(const std::string& path, std::string* warning);
    static AdSettings parse(const std::string& text, const std::string& fileName, std::string* warning);
};

}  // namespace revline
