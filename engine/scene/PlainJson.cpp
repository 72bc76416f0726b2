/*
 * Parses a strict subset of JSON in one forward pass with a recursive reader. The reader's
 * position p_ is shared by all its methods: each one starts at the first character of its piece
 * and, on success, leaves p_ just past it. A false return at any level ends the whole parse, and
 * readPlainJson then drops the partly built value.
 */
#include "engine/scene/PlainJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace revline {

namespace {

// The outermost container has depth 0, so 200 nested levels are read and the 201st is refused.
// This bounds the recursion and so the stack it uses.
constexpr int kMaxDepth = 200;  // deeper nests are left to the full reader

bool isDigit(char c) { return c >= '0' && c <= '9'; }

class PlainReader {
public:
    explicit PlainReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool document(Json& out) {
        skipSpace();
        if (!value(out, 0)) return false;
        skipSpace();
        // Anything but white space after the value fails the whole text.
        return p_ == end_;
    }

private:
    bool at(char c) const { return p_ != end_ && *p_ == c; }

    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool value(Json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
        case '{': return object(out, depth);
        case '[': return array(out, depth);
        case '"':
            // Read straight into the value's own string: no second copy of every text.
            out = Json::value_t::string;
            return string(out.get_ref<Json::string_t&>());
        case 't': return word("true", out, Json(true));
        case 'f': return word("false", out, Json(false));
        case 'n': return word("null", out, Json(nullptr));
        default: return number(out);
        }
    }

    // Compares only after checking that enough characters remain. What follows the word is left to
    // the caller, so "truex" fails there on the x.
    bool word(std::string_view w, Json& out, Json v) {
        if (std::size_t(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) return false;
        p_ += w.size();
        out = std::move(v);
        return true;
    }

    bool object(Json& out, int depth) {
        if (depth >= kMaxDepth) return false;
        ++p_;
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        skipSpace();
        if (at('}')) {
            ++p_;
            return true;
        }
        for (;;) {
            std::string key;
            // The key check also refuses a trailing comma: after the comma in {"a":1,} comes a
            // brace and not a quote.
            if (!at('"') || !string(key)) return false;
            skipSpace();
            if (!at(':')) return false;
            ++p_;
            skipSpace();
            Json v;
            if (!value(v, depth + 1)) return false;
            members.insert_or_assign(std::move(key), std::move(v));  // a repeated key keeps its last value
            skipSpace();
            if (at(',')) {
                ++p_;
                skipSpace();
            } else if (at('}')) {
                ++p_;
                return true;
            } else {
                return false;
            }
        }
    }

    bool array(Json& out, int depth) {
        if (depth >= kMaxDepth) return false;
        ++p_;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        skipSpace();
        if (at(']')) {
            ++p_;
            return true;
        }
        for (;;) {
            // The element is read in place, with no move afterwards. The reference stays valid
            // because nested calls only change that element, never this array. In [1,] the new
            // element meets the bracket, which number refuses.
            items.emplace_back();
            if (!value(items.back(), depth + 1)) return false;
            skipSpace();
            if (at(',')) {
                ++p_;
                skipSpace();
            } else if (at(']')) {
                ++p_;
                return true;
            } else {
                return false;
            }
        }
    }

    // ASCII only, and no \u escapes.
    bool string(std::string& out) {
        ++p_;
        const char* run = p_;
        for (;;) {
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            // JSON forbids raw control characters in strings, and bytes from 0x80 up would need a
            // UTF-8 check that is not done here.
            if (c < 0x20 || c >= 0x80) return false;
            if (c != '\\') {
                ++p_;
                continue;
            }
            out.append(run, p_);
            if (++p_ == end_) return false;
            switch (*p_) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            default: return false;
            }
            // The next stretch starts after the escape letter, so neither it nor the backslash is
            // copied.
            run = ++p_;
        }
    }

    // Whole numbers that fit are unsigned (or signed when negative), the rest floating point, as
    // the full reader makes them.
    bool number(Json& out) {
        const char* start = p_;
        const bool negative = at('-');
        if (negative) ++p_;
        // A leading zero ends the whole part: in 012 the reader stops after the 0 and the caller
        // fails on the 1.
        if (at('0')) {
            ++p_;
        } else if (p_ != end_ && *p_ >= '1' && *p_ <= '9') {
            while (p_ != end_ && isDigit(*p_)) ++p_;
        } else {
            return false;
        }
        bool whole = true;
        if (at('.')) {
            whole = false;
            if (++p_ == end_ || !isDigit(*p_)) return false;
            while (p_ != end_ && isDigit(*p_)) ++p_;
        }
        if (at('e') || at('E')) {
            whole = false;
            ++p_;
            if (at('+') || at('-')) ++p_;
            if (p_ == end_ || !isDigit(*p_)) return false;
            while (p_ != end_ && isDigit(*p_)) ++p_;
        }
        // An integer out of range falls through to floating point: 18446744073709551615 stays
        // unsigned, and one more becomes a double.
        if (whole) {
            if (negative) {
                std::int64_t v = 0;
                if (const auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                    out = Json::number_integer_t(v);
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                if (const auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                    out = Json::number_unsigned_t(v);
                    return true;
                }
            }
        }
        double d = 0;
        const auto r = std::from_chars(start, p_, d);
        // A number beyond the range of a double, such as 1e999, is refused and not rounded to
        // infinity.
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d)) return false;
        out = Json::number_float_t(d);
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

std::optional<Json> readPlainJson(std::string_view text) {
    Json out;
    if (!PlainReader(text).document(out)) return std::nullopt;
    return out;
}

}  // namespace revline
