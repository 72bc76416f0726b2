/*
 * Draws square RGBA images by name, computing each texel from its position. A generator passes a
 * shading function to the loop that visits the texels, and that function builds its colour from
 * hashed lattice noise, per-texel speckle and hard-edged tests on u and v, then packs it into
 * bytes. The seeds are constants and no state changes between calls, so a name and size give the
 * same picture again. The list of names and the chain of name tests are separate, so a new texture
 * has to be entered in both.
 */
#include "engine/render/TextureGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace revline::render::texture_generator {
namespace {

// Mixes two coordinates and a seed into 32 scrambled bits. The arithmetic is unsigned, so overflow
// wraps in a defined way and equal inputs give equal results. Changing a constant redraws the
// textures that use noise or speckle.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    // The shifts fold high bits into low ones, which multiplication alone never does. This matters
    // because random01 keeps just the low bits.
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Maps the hash to 0..1, both ends included. Only 24 bits are kept because a float holds integers
// of that size exactly.
float random01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    return static_cast<float>(hash(x, y, seed) & 0xffffffu) / static_cast<float>(0xffffff);
}

// Value noise that wraps every `period` lattice cells, so the texture tiles.
float valueNoise(float x, float y, int period, std::uint32_t seed) {
    // In C++ the remainder of a negative number is negative, hence the second addition and
    // remainder: with period 8, cell -1 gives -1, then 7, and cell 8 gives 0. The period must be
    // above zero.
    const auto wrap = [period](int v) { return static_cast<std::uint32_t>(((v % period) + period) % period); };
    const int xi = static_cast<int>(std::floor(x));
    const int yi = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(xi);
    const float fy = y - static_cast<float>(yi);
    // The smoothstep weight has zero slope at both ends of a cell, so the lattice lines do not
    // show as creases. A quarter of the way in, 0.25 becomes about 0.156.
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float a = random01(wrap(xi), wrap(yi), seed);
    // In the last cell the right-hand corner wraps to column 0, the same value the next tile
    // starts with; that is what closes the seam.
    const float b = random01(wrap(xi + 1), wrap(yi), seed);
    const float c = random01(wrap(xi), wrap(yi + 1), seed);
    const float d = random01(wrap(xi + 1), wrap(yi + 1), seed);
    // Blends along x on the lower and upper cell edges, then between the two along y. The result
    // stays within the range of the four corners.
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Several octaves of noise over the unit square (u, v in 0..1), 0..1.
float fractal(float u, float v, int baseCells, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float amplitude = 0.5f;
    float norm = 0.0f;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o) {
        // The cell count serves as both scale and period, so u from 0 to 1 crosses a whole number
        // of periods and the octave tiles. Scaling u or v before the call changes that span. The
        // seed moves on with the octave so that the layers do not share a lattice.
        sum += amplitude * valueNoise(u * static_cast<float>(cells), v * static_cast<float>(cells), cells,
                                      seed + static_cast<std::uint32_t>(o));
        norm += amplitude;
        amplitude *= 0.5f;
        cells *= 2;
    }
    // Dividing by the summed amplitudes restores the 0..1 range: four octaves add up to 0.9375. At
    // least one octave is needed, or this is 0 / 0.
    return sum / norm;
}

glm::u8vec4 rgb(glm::vec3 c, float a = 1.0f) {
    const glm::vec3 k = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(k.r), static_cast<std::uint8_t>(k.g), static_cast<std::uint8_t>(k.b),
            static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f)};
}

// Calls `shade` once per texel, row by row, with the position in 0..1 and the integer texel.
// Patterns use u and v so that they scale with the image; speckle uses x and y, so its grains stay
// one texel wide at any size.
template <typename F>
ImageData fill(int size, F&& shade) {
    ImageData image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampling at texel centres keeps u strictly between 0 and 1: at size 8 it runs from
            // 0.0625 to 0.9375. Thus floor(u * n) stays below n for the small grid counts used
            // here.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            image.setPixel(x, y, shade(u, v, x, y));
        }
    return image;
}

// Base asphalt, shared by the plain, road, junction and runway textures, so a change here shows in
// all four.
glm::vec3 asphaltShade(float u, float v, int x, int y) {
    const float grain = fractal(u, v, 16, 4, 11);
    const float speck = random01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 7);
    // About 7% of the texels become light chips and about 5% dark pits. With the stains added
    // below, the grey stays between roughly 0.095 and 0.315, dark enough for painted markings to
    // stand out.
    float g = 0.19f + 0.08f * (grain - 0.5f) + (speck > 0.93f ? 0.07f : 0.0f) - (speck < 0.05f ? 0.04f : 0.0f);
    g += 0.03f * (fractal(u, v, 4, 2, 23) - 0.5f);  // large stains
    return glm::vec3(g, g, g * 1.04f);
}

// A facade tile of two bays by two floors: windows with frames and sills in a wall. `wall` gives
// the wall's colour at a point; each window's glass gets a sky reflection and blinds of its own.
template <typename Wall>
glm::u8vec4 facade(float u, float v, int x, int y, float windowWidth, float windowHeight, Wall&& wall) {
    const float bu = std::fmod(u * 2.0f, 1.0f);
    const float bv = std::fmod(v * 2.0f, 1.0f);
    // Numbers the four windows of the tile 0 to 3, bay first and then floor: u 0.75, v 0.25 gives
    // 1. The number seeds the reflection and the blinds.
    const auto id =
        static_cast<std::uint32_t>(std::floor(u * 2.0f)) + 2u * static_cast<std::uint32_t>(std::floor(v * 2.0f));
    // Signed distance past the window's side, negative inside. A width of 0.52 puts the sides at
    // 0.24 and 0.76 of the bay.
    const float du = std::abs(bu - 0.5f) - windowWidth * 0.5f;
    const float vb = 0.32f;
    // The window starts at 0.32 of the floor height, so the height passed in must stay below 0.68
    // to leave wall above it. A height of 0.48 ends at 0.8.
    const float vt = vb + windowHeight;
    const bool insideV = bv > vb && bv < vt;
    if (du < 0.0f && insideV) {
        const float frame = 0.025f;
        if (-du < frame || bv - vb < frame || vt - bv < frame) return rgb(glm::vec3(0.82f, 0.82f, 0.8f));
        const float t = (bv - vb) / windowHeight;
        // Squaring t keeps the lower glass dark and gathers the sky tone near the top: halfway up,
        // the mix is only 0.25.
        glm::vec3 glass = glm::mix(glm::vec3(0.1f, 0.13f, 0.17f), glm::vec3(0.42f, 0.5f, 0.6f), t * t);
        // Reflections of clouds, and blinds part way down in some windows.
        glass += 0.05f * (fractal(u, v, 8, 2, 97 + id) - 0.5f);
        const float blinds = random01(id, 3, 101);
        // Blinds hang from the top and cover at most 0.6 of the glass; a random value of 0.5
        // covers the top 30%. They are mixed in before the mullion is drawn, so the mullion stays
        // in front.
        if (1.0f - t < blinds * 0.6f) glass = glm::mix(glass, glm::vec3(0.78f, 0.74f, 0.64f), 0.8f);
        if (std::abs(bu - 0.5f) < 0.006f) glass = glm::vec3(0.75f);  // mullion
        return rgb(glass);
    }
    // A sill under each window.
    if (du < 0.02f && bv < vb && bv > vb - 0.035f) return rgb(glm::vec3(0.72f, 0.7f, 0.66f));
    // The wall receives tile coordinates, not those of the bay, so its courses and joints run on
    // unbroken behind the windows.
    return rgb(wall(u, v, x, y));
}

}  // namespace

// The list is built on the first call and the reference stays valid for the rest of the run.
// generate() does not consult it.
const std::vector<std::string>& names() {
    static const std::vector<std::string> all{
        "asphalt",         "road",         "grass",     "dirt",    "sand",   "concrete", "brick",
        "checker",         "metal",        "water",     "noise",   "glow",   "ground",   "facade-brick",
        "facade-concrete", "facade-glass", "shopfront", "kerb",    "paving", "junction", "roof",
        "corrugated",      "runway",       "coin",      "diamond", "lamp",   "trophy"};
    return all;
}

// Returns the picture for an exact, case-sensitive name, or nullopt if none matches. Wall tiles
// treat v = 0 as the foot, while the icons treat it as the top.
std::optional<ImageData> generate(std::string_view name, int size) {
    // The image can differ in size from the request: 0 or a negative size gives 8, and 5000 gives
    // 2048. The icons capture this clamped value for their edge widths.
    size = std::clamp(size, 8, 2048);
    if (name == "asphalt")
        return fill(size, [](float u, float v, int x, int y) { return rgb(asphaltShade(u, v, x, y)); });
    if (name == "road")
        return fill(size, [](float u, float v, int x, int y) {
            glm::vec3 c = asphaltShade(u, v, x, y);
            // U runs across the road and V along it. The centre line is dashed, painted for v in
            // 0..0.3 and 0.5..0.8, so the pattern repeats evenly from tile to tile; the edge lines
            // are solid.
            const bool centre = std::abs(u - 0.5f) < 0.018f && std::fmod(v, 0.5f) < 0.3f;
            const bool edge = std::abs(u - 0.06f) < 0.012f || std::abs(u - 0.94f) < 0.012f;
            // Mixing at 0.9 lets a tenth of the asphalt through, so the paint keeps some grain.
            if (centre) c = glm::mix(c, glm::vec3(0.95f, 0.8f, 0.25f), 0.9f);
            if (edge) c = glm::mix(c, glm::vec3(0.92f), 0.9f);
            return rgb(c);
        });
    if (name == "grass")
        return fill(size, [](float u, float v, int x, int y) {
            const float patches = fractal(u, v, 4, 3, 31);
            const float blades = random01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 5);
            const glm::vec3 dark(0.16f, 0.32f, 0.09f);
            const glm::vec3 light(0.36f, 0.55f, 0.16f);
            // The weights add up to 1, so the blend stays between the dark and light greens; the
            // next step then varies the brightness by up to a tenth either way.
            glm::vec3 c = glm::mix(dark, light, patches * 0.8f + blades * 0.2f);
            c *= 0.9f + 0.2f * fractal(u, v, 32, 2, 37);
            return rgb(c);
        });
    if (name == "dirt")
        return fill(size, [](float u, float v, int, int) {
            const float n = fractal(u, v, 8, 5, 41);
            return rgb(glm::mix(glm::vec3(0.28f, 0.2f, 0.13f), glm::vec3(0.5f, 0.38f, 0.25f), n));
        });
    if (name == "sand")
        return fill(size, [](float u, float v, int x, int y) {
            const float n = fractal(u, v, 8, 4, 43) * 0.7f +
                            0.3f * random01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 3);
            return rgb(glm::mix(glm::vec3(0.72f, 0.62f, 0.42f), glm::vec3(0.88f, 0.8f, 0.6f), n));
        });
    if (name == "concrete")
        return fill(size, [](float u, float v, int x, int y) {
            const float n = fractal(u, v, 8, 5, 53);
            const float speck = random01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 9);
            float g = 0.55f + 0.12f * (n - 0.5f) + (speck > 0.97f ? -0.08f : 0.0f);
            // Only the low edges carry a seam, since the neighbouring tile supplies the other
            // side; drawing all four would double its width. Below 63 texels a side no texel
            // centre falls inside it and the seam vanishes.
            const bool joint = u < 0.008f || v < 0.008f;  // slab seams at the tile edges
            if (joint) g *= 0.6f;
            return rgb(glm::vec3(g, g * 0.99f, g * 0.96f));
        });
    if (name == "brick")
        return fill(size, [](float u, float v, int, int) {
            const float rows = 8.0f;
            const float row = std::floor(v * rows);
            // Odd rows move by half a brick, as a brick is 0.25 of the tile wide.
            const float shift = std::fmod(row, 2.0f) * 0.125f;
            const float bu = std::fmod(u + shift, 0.25f) / 0.25f;
            const float bv = std::fmod(v * rows, 1.0f);
            // The two limits give joints of equal thickness: 0.05 of a 0.25 brick and 0.1 of a 1/8
            // row are both 0.0125 of the tile.
            const bool mortar = bu < 0.05f || bv < 0.1f;
            if (mortar) return rgb(glm::vec3(0.7f, 0.68f, 0.64f) * (0.9f + 0.1f * fractal(u, v, 32, 2, 61)));
            const float brickTone = random01(static_cast<std::uint32_t>(std::floor((u + shift) * 4.0f)),
                                             static_cast<std::uint32_t>(row), 67);
            glm::vec3 c = glm::mix(glm::vec3(0.5f, 0.18f, 0.12f), glm::vec3(0.68f, 0.3f, 0.2f), brickTone);
            c *= 0.85f + 0.3f * fractal(u, v, 16, 3, 71);
            return rgb(c);
        });
    if (name == "checker")
        return fill(size, [](float u, float v, int, int) {
            // The parity of column plus row alternates the squares: u 0.2, v 0.05 gives 1 + 0, a
            // light one. Eight squares a side, an even number, keep the pattern alternating across
            // tile edges.
            const bool odd = (static_cast<int>(u * 8.0f) + static_cast<int>(v * 8.0f)) % 2 != 0;
            return rgb(odd ? glm::vec3(0.85f) : glm::vec3(0.25f));
        });
    if (name == "metal")
        return fill(size, [](float u, float v, int, int) {
            // Brushed: noise stretched along U.
            const float n = fractal(u, v * 0.03f + std::floor(v * 64.0f) / 64.0f, 64, 3, 73);
            const float g = 0.6f + 0.1f * (n - 0.5f);
            return rgb(glm::vec3(g, g * 1.01f, g * 1.03f));
        });
    if (name == "water")
        return fill(size, [](float u, float v, int, int) {
            const float n = fractal(u, v, 4, 4, 79);
            // Six whole waves cross the tile, so the ripple meets itself at the edges. The noise
            // shifts the phase by up to 1.8 waves, which bends the straight bands.
            const float ripple = 0.5f + 0.5f * std::sin((u + n * 0.3f) * 6.2831853f * 6.0f);
            return rgb(
                glm::mix(glm::vec3(0.08f, 0.25f, 0.38f), glm::vec3(0.18f, 0.42f, 0.55f), ripple * 0.6f + n * 0.4f));
        });
    if (name == "ground")
        // Neutral detail for surfaces coloured by their vertices (terrain): clumps and speckle,
        // about 0.8 on average so the colours underneath keep their brightness.
        return fill(size, [](float u, float v, int x, int y) {
            const float clumps = fractal(u, v, 16, 4, 89);
            const float speck = random01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 11);
            const float g = 0.64f + 0.24f * clumps + 0.1f * speck;
            return rgb(glm::vec3(g, g * 0.99f, g * 0.97f));
        });
    // City surfaces, laid out in metres on boxes (a material's "tile"): facades of two bays by two
    // floors, a shop front, kerb stones, paving slabs, a junction with crossings, a roof.
    if (name == "facade-brick")
        return fill(size, [](float u, float v, int x, int y) {
            return facade(u, v, x, y, 0.52f, 0.48f, [](float fu, float fv, int, int) {
                const float row = std::floor(fv * 48.0f);
                // This shift is counted in bricks, since it is added after scaling by 12. The tile
                // holds 48 courses, an even number, so the staggering continues into the tile
                // above.
                const float shift = std::fmod(row, 2.0f) * 0.5f;
                const float bu = std::fmod(fu * 12.0f + shift, 1.0f);
                const float bv = std::fmod(fv * 48.0f, 1.0f);
                if (bu < 0.06f || bv < 0.14f) return glm::vec3(0.62f, 0.6f, 0.56f);
                const float tone = random01(static_cast<std::uint32_t>(std::floor(fu * 12.0f + shift)),
                                            static_cast<std::uint32_t>(row), 67);
                return glm::mix(glm::vec3(0.5f, 0.22f, 0.15f), glm::vec3(0.66f, 0.34f, 0.23f), tone);
            });
        });
    if (name == "facade-concrete")
        return fill(size, [](float u, float v, int x, int y) {
            return facade(u, v, x, y, 0.62f, 0.44f, [](float fu, float fv, int, int) {
                float g = 0.7f + 0.06f * (fractal(fu, fv, 8, 4, 53) - 0.5f);
                // Panel joints between the floors and bays.
                if (std::fmod(fv * 2.0f, 1.0f) < 0.012f || std::fmod(fu * 2.0f + 0.5f, 1.0f) < 0.008f) g *= 0.78f;
                return glm::vec3(g, g * 0.98f, g * 0.94f);
            });
        });
    if (name == "facade-glass")
        return fill(size, [](float u, float v, int, int) {
            // A curtain wall: glass in a grid of mullions, a dark band at each floor.
            const float bu = std::fmod(u * 4.0f, 1.0f);
            const float bv = std::fmod(v * 2.0f, 1.0f);
            // The mullions are tested before the floor band, so they cross it unbroken.
            if (bu < 0.03f || bv < 0.02f) return rgb(glm::vec3(0.72f, 0.74f, 0.76f));
            if (bv < 0.2f) return rgb(glm::vec3(0.16f, 0.19f, 0.22f));
            // Rescales the pane above the band to 0..1; bv 0.6 gives 0.5.
            const float t = (bv - 0.2f) / 0.8f;
            glm::vec3 glass = glm::mix(glm::vec3(0.16f, 0.24f, 0.32f), glm::vec3(0.5f, 0.62f, 0.74f), t);
            glass += 0.08f * (fractal(u, v, 4, 3, 107) - 0.5f);
            return rgb(glass);
        });
    if (name == "shopfront")
        return fill(size, [](float u, float v, int x, int y) {
            // Ground floor of a bay: a big window under an awning, a plinth below.
            if (v > 0.8f) {
                // Eight pairs of red and cream stripes, a whole number, so the awning continues
                // across neighbouring bays.
                const bool stripe = std::fmod(u * 8.0f, 1.0f) < 0.5f;
                return rgb(stripe ? glm::vec3(0.72f, 0.16f, 0.14f) : glm::vec3(0.9f, 0.88f, 0.82f));
            }
            if (v < 0.08f) return rgb(glm::vec3(0.3f, 0.3f, 0.32f));
            const float bu = std::fmod(u * 2.0f, 1.0f);
            // Frames two panes. The awning and plinth have already returned, so the frame shows
            // only between them, and t below spans what is left, from 0.11 to 0.77.
            if (bu < 0.04f || bu > 0.96f || v < 0.11f || v > 0.77f) return rgb(glm::vec3(0.2f, 0.21f, 0.23f));
            const float t = (v - 0.11f) / 0.66f;
            glm::vec3 c = glm::mix(glm::vec3(0.16f, 0.16f, 0.15f), glm::vec3(0.46f, 0.5f, 0.54f), t);
            c += 0.06f * (fractal(u, v, 8, 2, 109) - 0.5f) +
                 0.03f * (random01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 3) - 0.5f);
            return rgb(c);
        });
    if (name == "kerb")
        return fill(size, [](float u, float v, int x, int y) {
            // Granite stones a metre long (one tile), a joint at the end, worn darker at the foot.
            float g = 0.62f + 0.1f * (fractal(u, v, 16, 3, 113) - 0.5f) +
                      0.08f * (random01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 5) - 0.5f);
            // Brightness rises from 0.85 at the foot to full at the top.
            g *= 0.85f + 0.15f * v;
            if (u < 0.012f) g *= 0.55f;
            return rgb(glm::vec3(g, g, g * 1.02f));
        });
    if (name == "paving")
        return fill(size, [](float u, float v, int x, int y) {
            // Slabs half a metre square (four a tile), each a shade of its own.
            const auto su = static_cast<std::uint32_t>(std::floor(u * 4.0f));
            const auto sv = static_cast<std::uint32_t>(std::floor(v * 4.0f));
            const float bu = std::fmod(u * 4.0f, 1.0f);
            const float bv = std::fmod(v * 4.0f, 1.0f);
            // The slab's column and row feed the first random term, giving one shade to the whole
            // slab; the other terms vary inside it.
            float g = 0.6f + 0.08f * (random01(su, sv, 127) - 0.5f) + 0.06f * (fractal(u, v, 16, 3, 131) - 0.5f) +
                      0.04f * (random01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 7) - 0.5f);
            if (bu < 0.03f || bv < 0.03f) g *= 0.72f;
            return rgb(glm::vec3(g, g * 0.98f, g * 0.95f));
        });
    if (name == "junction")
        return fill(size, [](float u, float v, int x, int y) {
            // A crossing on each side of the square: white bars across the way in.
            glm::vec3 c = asphaltShade(u, v, x, y);
            const float edge = std::min({u, v, 1.0f - u, 1.0f - v});
            // Picks the coordinate the bars are counted along: v beside the left and right sides,
            // u beside the other two.
            const float along = (u < 0.2f || u > 0.8f) ? v : u;
            // The inequality acts as an exclusive or: a point near two sides at once is a corner
            // and stays bare. At u 0.1, v 0.5 only one side is near, and 0.5 * 9 leaves a
            // remainder of 0.5, below 0.55, so it is painted.
            const bool band =
                edge > 0.03f && edge < 0.2f && (std::min(u, 1.0f - u) < 0.2f) != (std::min(v, 1.0f - v) < 0.2f);
            if (band && std::fmod(along * 9.0f, 1.0f) < 0.55f) c = glm::mix(c, glm::vec3(0.9f), 0.85f);
            return rgb(c);
        });
    if (name == "roof")
        return fill(size, [](float u, float v, int x, int y) {
            float g = 0.42f + 0.08f * (fractal(u, v, 8, 4, 137) - 0.5f) +
                      0.05f * (random01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 9) - 0.5f);
            return rgb(glm::vec3(g, g * 0.98f, g * 0.96f));
        });
    if (name == "corrugated")
        return fill(size, [](float u, float v, int x, int y) {
            // Ribbed sheet metal: eight ribs a tile, lit on one flank, streaked with weather.
            const float rib = 0.5f + 0.5f * std::sin(u * 6.2831853f * 8.0f);
            float g = 0.5f + 0.18f * rib + 0.06f * (fractal(u * 0.25f, v, 4, 3, 139) - 0.5f) +
                      0.03f * (random01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 13) - 0.5f);
            return rgb(glm::vec3(g, g * 1.01f, g * 1.03f));
        });
    if (name == "runway")
        return fill(size, [](float u, float v, int x, int y) {
            // Worn runway asphalt: darker rubber marks run along the middle (V).
            glm::vec3 c = asphaltShade(u, v, x, y) * 1.1f;
            // A bell curve across U: 1 in the middle, about 0.1 at u 0.75 and almost nothing at
            // the sides, so neighbouring tiles meet without a dark edge. The noise breaks up the
            // marks, which darken the asphalt by at most 35%.
            const float rubber =
                std::exp(-std::pow((u - 0.5f) * 6.0f, 2.0f)) * (0.6f + 0.4f * fractal(u, v, 8, 3, 149));
            return rgb(c * (1.0f - 0.35f * rubber));
        });
    if (name == "noise")
        return fill(size, [](float u, float v, int, int) {
            const float n = fractal(u, v, 8, 5, 83);
            return rgb(glm::vec3(n));
        });
    if (name == "glow")
        return fill(size, [](float u, float v, int, int) {
            // The distance reaches 1.41 in the corners. Without the limit, 1 - d would turn
            // negative there and its square would make the corners glow again.
            const float d = std::min(1.0f, 2.0f * std::hypot(u - 0.5f, v - 0.5f));
            const float a = std::pow(1.0f - d, 2.0f);
            // The colour is white even where alpha is 0, so texture filtering brings no dark
            // fringe into the fade.
            return rgb(glm::vec3(1.0f), a);
        });
    // Icons for prices and balances: light shapes with a dark edge, tinted by the image colour, so
    // they stand out on a button of the same hue.
    if (name == "coin")
        return fill(size, [size](float u, float v, int, int) {
            const float d = 2.0f * std::hypot(u - 0.5f, v - 0.5f);
            const float edge = 1.0f / static_cast<float>(size);
            // Antialiases the rim: d counts in radii, so a texel is 2 / size wide and alpha falls
            // from 1 to 0 over one texel, passing 0.5 at d = 0.96.
            const float alpha = std::clamp((0.96f - d) / (2.0f * edge) + 0.5f, 0.0f, 1.0f);
            // A dark rim outside 0.78, a slightly darker ring between 0.52 and 0.62, and full
            // brightness elsewhere.
            float g = d > 0.78f ? 0.42f : (d > 0.52f && d < 0.62f ? 0.72f : 1.0f);
            g += 0.12f * (0.5f - u) + 0.12f * (0.5f - v);  // lit from the top left
            return rgb(glm::vec3(g), alpha);
        });
    if (name == "diamond")
        return fill(size, [size](float u, float v, int, int) {
            const float x = (u - 0.5f) * 2.0f;
            const float y = (v - 0.5f) * 2.0f;
            // A weighted sum of the two distances draws a rhombus; the factor 1.15 makes it
            // narrower than it is tall.
            const float d = std::abs(x) * 1.15f + std::abs(y);
            const float edge = 2.0f / static_cast<float>(size);
            const float alpha = std::clamp((0.98f - d) / (2.0f * edge) + 0.5f, 0.0f, 1.0f);
            // The dark outline is tested first, then the bright upper facet, then the two lower
            // halves, the left one darker.
            float g = d > 0.8f ? 0.4f : (y < -0.15f ? 1.0f : (x < 0.0f ? 0.78f : 0.92f));  // rows run top-down
            if (std::abs(y + 0.15f) < 0.05f && d <= 0.8f) g = 0.55f;  // the girdle
            return rgb(glm::vec3(g), alpha);
        });
    if (name == "lamp")
        return fill(size, [size](float u, float v, int, int) {
            // A signal lamp seen face on: a glowing lens, brightest in the middle, in a dark bezel.
            const float d = 2.0f * std::hypot(u - 0.5f, v - 0.5f);
            const float edge = 1.0f / static_cast<float>(size);
            const float alpha = std::clamp((0.98f - d) / (2.0f * edge) + 0.5f, 0.0f, 1.0f);
            // The lens dims from 1.0 in the middle to about 0.79 where the bezel begins.
            float g = d > 0.84f ? 0.22f : 1.0f - 0.3f * d * d;
            if (d <= 0.84f && std::hypot(u - 0.38f, v - 0.36f) < 0.09f) g = 1.0f;  // the glint
            return rgb(glm::vec3(g), alpha);
        });
    if (name == "trophy")
        return fill(size, [size](float u, float v, int, int) {
            // A cup on a stepped plinth, lit from the left; tinted gold, silver or bronze.
            const auto inside = [](float x, float y) {
                // Measuring from the centre line mirrors the shape, so one handle and one half of
                // the profile describe both sides.
                const float a = std::abs(x - 0.5f);
                if (y >= 0.1f && y < 0.14f) return a < 0.32f;  // rim
                if (y >= 0.14f && y < 0.52f) {
                    const float t = (y - 0.12f) / 0.4f;
                    // The bowl is half an ellipse, narrowing downwards: at y 0.32 its half width
                    // is about 0.26. A miss must not return false here, because the handles lie at
                    // the same heights and are tested next.
                    if (a < 0.3f * std::sqrt(std::max(0.0f, 1.0f - t * t))) return true;
                }
                const float ring = std::hypot(a - 0.3f, y - 0.27f);  // handles
                // The first condition cuts off the part of the ring that would lie inside the cup.
                if (a > 0.27f && ring > 0.065f && ring < 0.105f) return true;
                // The stem widens slowly towards the plinth, with a thicker knob between 0.6 and
                // 0.65.
                if (y >= 0.5f && y < 0.72f) return a < (y > 0.6f && y < 0.65f ? 0.08f : 0.045f + 0.1f * (y - 0.5f));
                if (y >= 0.72f && y < 0.8f) return a < 0.18f;
                return y >= 0.8f && y < 0.92f && a < 0.26f;
            };
            int hits = 0;
            // A quarter of a texel. The 16 samples sit at offsets of -0.375 to 0.375 texel around
            // the centre, and the share that hits becomes alpha: 8 hits give 0.5. This smooths an
            // outline that has no single distance formula.
            const float step = 1.0f / static_cast<float>(size * 4);
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    hits +=
                        inside(u + (static_cast<float>(i) - 1.5f) * step, v + (static_cast<float>(j) - 1.5f) * step);
            // The highlight peaks at u 0.4 and fades to nothing about 0.38 to either side.
            const float shine = std::clamp(1.0f - std::abs(u - 0.4f) * 2.6f, 0.0f, 1.0f);
            const float g = (v >= 0.8f ? 0.5f : 0.7f) + 0.3f * shine;
            return rgb(glm::vec3(g), static_cast<float>(hits) / 16.0f);
        });
    return std::nullopt;
}

}  // namespace revline::render::texture_generator
