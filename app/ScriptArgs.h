#pragma once
// Script arguments as the runner reads them: numbers (parseNumber, engine/core/Math.h) and whole
// numbers, `true` / `false`, and values in scene-data form.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace revline {

// A whole number that fits 32 bits.
bool parseInt(const std::string& s, int& out);
bool parseBool(const std::string& s, bool& out);
// Parses a command argument as scene-data JSON; bare words that are not JSON become strings.
Json parseArgValue(const std::string& text);
// Scene-data comparison: numbers within 1e-4, lists element by element, the rest exactly.
bool sameValue(const Json& expected, const Json& actual);

}  // namespace revline
