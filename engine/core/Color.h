#pragma once
#include <optional>
#include <string>

namespace revline {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // "#RRGGBB" or "#RRGGBBAA"; nullopt when malformed.
    static std::optional<Color> parseHtml(const std::string& text);
    // "#RRGGBB", or "#RRGGBBAA" when not opaque; upper-case hex.
    std::string toHtml() const;
    bool operator==(const Color&) const = default;
};

}  // namespace revline
