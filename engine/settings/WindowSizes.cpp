/*
 * Lists the window sizes that fit a usable area and steps through them. Stepping rebuilds the list
 * on each call, so no position is stored: the current size alone tells where it stands.
 */
#include "engine/settings/WindowSizes.h"

#include <algorithm>

namespace revline {
namespace {

constexpr PixelSize kCommon[] = {{960, 540},   {1280, 720},  {1600, 900}, {1920, 1080},
                                 {2560, 1440}, {3200, 1800}, {3840, 2160}};

bool fits(PixelSize size, PixelSize usable) {
    const bool known = usable.width > 0 && usable.height > 0;
    return !known || (size.width <= usable.width && size.height <= usable.height);
}

}  // namespace

std::vector<PixelSize> windowSizeChoices(PixelSize usable, PixelSize current) {
    std::vector<PixelSize> choices;
    for (const PixelSize& size : kCommon)
        if (fits(size, usable)) choices.push_back(size);
    if (current.width > 0 && current.height > 0 &&
        std::find(choices.begin(), choices.end(), current) == choices.end()) {
        // The order is by pixel count: 1366x768 (1,049,088) goes after 1280x720 (921,600) and
        // before 1600x900 (1,440,000).
        const auto at = std::find_if(choices.begin(), choices.end(), [&](const PixelSize& s) {
            return s.width * s.height > current.width * current.height;
        });
        choices.insert(at, current);
    }
    return choices;
}

PixelSize nextWindowSize(PixelSize usable, PixelSize current) {
    const std::vector<PixelSize> choices = windowSizeChoices(usable, current);
    if (choices.empty()) return current;
    const auto at = std::find(choices.begin(), choices.end(), current);
    // The last choice wraps to the smallest, and so does a size missing from the list, which
    // happens when its width or height is not positive.
    return at == choices.end() || at + 1 == choices.end() ? choices.front() : *(at + 1);
}

}  // namespace revline
