/*
 * Converts colours between 0..1 floats and HTML hex text, one byte per channel, so values between
 * two byte steps are rounded on the way out.
 */
#include "engine/core/Color.h"

#include <cmath>
#include <cstdio>

namespace revline {

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> Color::parseHtml(const std::string& t) {
    if ((t.size() != 7 && t.size() != 9) || t[0] != '#') return std::nullopt;
    // Alpha starts at 1, so the six-digit form, which fills only the first three channels, comes
    // out opaque.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * 2 + 1 < t.size(); ++i) {
        const int hi = hexDigit(t[1 + i * 2]), lo = hexDigit(t[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::string Color::toHtml() const {
    auto byte = [](float f) {
        // Clamped first, so a channel outside 0..1 still prints as two digits.
        const float c = f < 0 ? 0 : (f > 1 ? 1 : f);
        return static_cast<int>(std::lround(c * 255.0f));
    };
    char buf[16];
    // Tests the rounded byte, not the float: an alpha of 0.999 gives 255 and is left out.
    if (byte(a) == 255) {
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(r), byte(g), byte(b));
    } else {
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    }
    return buf;
}

}  // namespace revline
