#pragma once
// A quick reader for the JSON that scene files are made of: ASCII text whose strings use no
// \u escapes. What it reads it gives exactly as Json::parse would (the same value types, numbers
// and all); for anything else, a mistake included, it gives nothing and Json::parse is the one
// to read the text or to say what is wrong with it.
#include <optional>
#include <string_view>

#include "engine/core/Reflection.h"

namespace revline {

std::optional<Json> readPlainJson(std::string_view text);

}  // namespace revline
