#pragma once

namespace revline::render {

// True on Mesa's CPU rasterizers, where multisampling and anisotropic filtering cost several
// times a whole frame (and anisotropic sampling can stall on grazing surfaces).
bool softwareRasterizer();

}  // namespace revline::render
