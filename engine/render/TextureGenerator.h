#pragma once

// Procedural textures named "gen:NAME", tileable and deterministic, so scenes get asphalt, grass
// and markings without shipping image files.
//   asphalt, road (asphalt with a dashed centre line along V), grass, dirt, sand, concrete,
//   brick, checker, metal, water, noise, glow (soft round spot, for particles and lamp halos),
//   ground (neutral detail for vertex-coloured terrain), facade-brick, facade-concrete,
//   facade-glass (two bays by two floors), shopfront, kerb, paving, junction, roof, corrugated, runway

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ImageData.h"

namespace revline::render::texture_generator {

std::optional<ImageData> generate(std::string_view name, int size = 256);
const std::vector<std::string>& names();

}  // namespace revline::render::texture_generator
