/*
 * Copies the neon texture's colour to the lamp and the ground decal, polling in LateUpdate and
 * working only when the texture's source text has changed.
 */
#include "game/garage/NeonGlow.h"

#include "engine/core/Color.h"
#include "engine/core/Light.h"
#include "engine/core/Reflection.h"

namespace revline {

void NeonGlow::LateUpdate() {
    const std::shared_ptr<Texture> tex = NeonMaterial ? NeonMaterial->texture("_ShadowTex") : nullptr;
    if (!tex || tex->source == shown_) return;
    // Remembered before parsing, so text that gives no colour is not parsed again each frame.
    shown_ = tex->source;
    constexpr std::string_view prefix = "color:";
    if (shown_.rfind(prefix, 0) != 0) return;
    const std::optional<Color> c = Color::parseHtml(shown_.substr(prefix.size()));
    if (!c) return;
    if (Light* lamp = Glow.get()) lamp->color = Color{c->r, c->g, c->b, 1};
    if (Decal) {
        // The decal keeps its own alpha, which holds its transparency.
        Decal->color = Color{c->r, c->g, c->b, Decal->color.a};
        Decal->emission = Color{c->r, c->g, c->b, 1};
    }
}

}  // namespace revline

using revline::NeonGlow;
REVLINE_COMPONENT(NeonGlow, field(&NeonGlow::NeonMaterial, "NeonMaterial"), field(&NeonGlow::Decal, "Decal"),
                  field(&NeonGlow::Glow, "Glow"))
