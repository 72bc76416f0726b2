/*
 * Converts script words to typed values and compares values in scene-data form. The parsers report
 * bad input by returning false, while parseArgValue falls back to a string and so accepts any
 * text.
 */
#include "app/ScriptArgs.h"

#include <cctype>
#include <cmath>

namespace revline {

bool parseInt(const std::string& s, int& out) {
    double d;
    // The range is checked before the cast, because converting a double that does not fit an int
    // is undefined. 2.5 is refused, not rounded.
    if (!parseNumber(s, d) || d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) return false;
    out = static_cast<int>(d);
    return true;
}

bool parseBool(const std::string& s, bool& out) {
    if (s == "true") {
        out = true;
        return true;
    }
    if (s == "false") {
        out = false;
        return true;
    }
    return false;
}

Json parseArgValue(const std::string& text) {
    if (text.empty()) return Json(text);
    const char c = text[0];
    // Only text that could start a JSON value is tried, and a failed parse is no error: 12 becomes
    // a number, 12abc a string.
    if (c == '[' || c == '{' || c == '-' || (c >= '0' && c <= '9') || text == "true" || text == "false" ||
        text == "null") {
        try {
            return Json::parse(text);
        } catch (...) {}
    }
    return Json(text);
}

bool sameValue(const Json& e, const Json& a) {
    // Lists recurse into this tolerance, but objects are compared by == below, so numbers inside
    // them must match exactly.
    if (e.is_number() && a.is_number()) return std::fabs(e.get<double>() - a.get<double>()) <= 1e-4;
    if (e.is_array() && a.is_array()) {
        if (e.size() != a.size()) return false;
        for (size_t i = 0; i < e.size(); ++i)
            if (!sameValue(e[i], a[i])) return false;
        return true;
    }
    if (e.is_string() && a.is_string() && e.get<std::string>().size() > 0 && e.get<std::string>()[0] == '#') {
        // colours compare without regard to hex case
        std::string x = e.get<std::string>(), y = a.get<std::string>();
        for (auto& ch : x) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        for (auto& ch : y) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return x == y;
    }
    return e == a;
}

}  // namespace revline
