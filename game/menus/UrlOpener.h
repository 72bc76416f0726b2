#pragma once
#include <string>

#include "engine/core/Component.h"

namespace revline {

// Opens its web address outside the game when its button is clicked.
class UrlOpener : public Component {
public:
    std::string url;

    // Hands `url` on unchanged; the platform refuses anything but http and https.
    void Open();
};

}  // namespace revline
