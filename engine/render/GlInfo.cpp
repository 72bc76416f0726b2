/*
 * Searches the current context's renderer string for names that mark a CPU rasterizer; a null
 * string is taken as empty and matches none.
 */
#include "engine/render/GlInfo.h"

#include <string>

#include <epoxy/gl.h>

namespace revline::render {

bool softwareRasterizer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace revline::render
