#pragma once
// The window sizes the settings offer. The display's usable area (without panels) is what the
// window last reported (engine.shared<DisplayArea>()); zero where there is no display, as headless
// (the runner's `display W H` stands in for one).
#include <vector>

#include "engine/settings/Settings.h"

namespace revline {

struct DisplayArea {
    PixelSize usable;
};

// Common 16:9 sizes that fit the area (all of them when it is unknown), smallest first, with
// `current` in its place when it is none of them.
std::vector<PixelSize> windowSizeChoices(PixelSize usable, PixelSize current);
// The choice after `current`, round again.
PixelSize nextWindowSize(PixelSize usable, PixelSize current);

}  // namespace revline
