/*
 * Draws the UI tree into a render target through an ImGui draw list. paint() collects the nodes,
 * requests the font sizes they need, opens the frame, draws each node's image, toggle, slider and
 * text in that order, then adds the focus rings and ends the frame. The event and focus systems
 * supply the hovered, pressed and focused looks, and either may be null. Fading passes from parent
 * to child through a map, which relies on parents coming before their children in the node list.
 */
#include "engine/render/UiPainter.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/ui/MenuScreen.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFocusSystem.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Widgets.h"

namespace revline::render {
namespace {

ImU32 packed(const glm::vec4& c) {
    const glm::vec4 k = glm::clamp(c, 0.0f, 1.0f);
    return ImGui::ColorConvertFloat4ToU32(ImVec4(k.r, k.g, k.b, k.a));
}

glm::vec4 rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Relies on the enum being numbered row by row in threes: value 5 gives column 2 and row 1, so
// {1.0, 0.5}, the right edge at mid height.
glm::vec2 alignmentOf(TextAlignment a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

struct WidgetState {
    bool interactable = true;
    bool hovered = false;
    bool pressed = false;
};

// A widget's colour in its state: hover clearly lighter, pressed darker, disabled greyed.
glm::vec4 stateColor(glm::vec4 c, const WidgetState& s) {
    const glm::vec3 rgb(c);
    // Disabled wins over pressed, and pressed over hovered.
    if (!s.interactable) {
        // Grey by perceived brightness. The colour moves 65% of the way to it and is then
        // darkened, so plain white ends at 0.6 with 0.85 of its alpha.
        const float grey = glm::dot(rgb, glm::vec3(0.3f, 0.59f, 0.11f));
        return {glm::mix(rgb, glm::vec3(grey), 0.65f) * 0.6f, c.a * 0.85f};
    }
    if (s.pressed) return {rgb * 0.72f, c.a};
    // Each channel takes the larger of a 30% blend to white and a 1.2 gain. The blend lifts even
    // black, to 0.3, where a gain alone would do nothing; 0.9 would reach 1.08 and is capped at 1.
    if (s.hovered) return {glm::min(glm::max(glm::mix(rgb, glm::vec3(1.0f), 0.3f), rgb * 1.2f), glm::vec3(1.0f)), c.a};
    return c;
}

// How much everything inside a disabled control fades (its label and icons too).
constexpr float disabledFade = 0.5f;

}  // namespace

void UiPainter::paint(const Engine& engine, const UiEventSystem* events, const TargetRef& target, float deltaTime) {
    const glm::vec2 pixels(static_cast<float>(target.width), static_cast<float>(target.height));
    const UiLayout layout(pixels);
    const std::vector<UiNode> nodes = events ? layout.collect(events->widgets()) : layout.collect(engine);
    const float scale = layout.scale();

    // Sizes are requested before beginFrame() and use the same product of font size, layout scale
    // and node scale as the text drawing below, so the size asked for is the size drawn.
    for (const UiNode& n : nodes)
        if (const auto* text = n.object->getComponent<Text>(); text && text->isActiveAndEnabled())
            ui_.requestFontSize(static_cast<float>(text->fontSize) * scale * n.scale,
                                text->bold ? FontWeight::Bold : FontWeight::Regular);
    // Runs once each time the flag is set, and also covers texts that have no node in this frame.
    // Without a node there is no node scale to apply.
    if (bakeAllTexts_) {
        for (const Text* text : engine.findObjectsOfType<Text>(true))
            ui_.requestFontSize(static_cast<float>(text->fontSize) * scale,
                                text->bold ? FontWeight::Bold : FontWeight::Regular);
        bakeAllTexts_ = false;
    }
    ui_.beginFrame(target.width, target.height, scale, deltaTime);
    ImDrawList& draw = ui_.drawList();
    const UiFocusSystem* focus = engine.system<UiFocusSystem>();
    std::unordered_map<const GameObject*, float> fade;  // per object: 1, or less inside a disabled control
    struct Ring {
        ImVec2 min, max;
        float rounding;
        float scale;
    };
    std::vector<Ring> rings;

    for (const UiNode& n : nodes) {
        GameObject& o = *n.object;
        const float size = scale * n.scale;
        // Node areas have y growing upwards, so the top edge is y plus height. After the
        // conversion y grows downwards, which keeps width and height below positive.
        const ImVec2 topLeft = [&] {
            const glm::vec2 p = layout.toScreenTopDown({n.area.x, n.area.y + n.area.w});
            return ImVec2(p.x, p.y);
        }();
        const ImVec2 bottomRight = [&] {
            const glm::vec2 p = layout.toScreenTopDown({n.area.x + n.area.z, n.area.y});
            return ImVec2(p.x, p.y);
        }();
        const float width = bottomRight.x - topLeft.x;
        const float height = bottomRight.y - topLeft.y;

        // A widget that is not active and enabled is treated as absent, so the object draws as a
        // plain image or text. If several are present, the button supplies the state before the
        // toggle, and the toggle before the slider.
        const Button* button = o.getComponent<Button>();
        if (button && !button->isActiveAndEnabled()) button = nullptr;
        const Toggle* toggle = o.getComponent<Toggle>();
        if (toggle && !toggle->isActiveAndEnabled()) toggle = nullptr;
        const Slider* slider = o.getComponent<Slider>();
        if (slider && !slider->isActiveAndEnabled()) slider = nullptr;
        const Component* widget = button   ? static_cast<const Component*>(button)
                                  : toggle ? static_cast<const Component*>(toggle)
                                           : slider;
        WidgetState look;
        // An object with no widget counts as interactable, so it adds no fade of its own.
        look.interactable = !widget || (button   ? button->interactable
                                        : toggle ? toggle->interactable
                                                 : slider->interactable);
        look.hovered = events && widget && events->hovered() == widget;
        // A press shows the same whether it comes from a pointer or from a key on the focused
        // widget.
        look.pressed = widget && ((events && events->isPressed(widget)) || (focus && focus->isKeyPressed(widget)));
        const auto parentFade = o.parent() ? fade.find(o.parent()) : fade.end();
        // A parent with no entry, because it has no node, counts as unfaded. The value is copied
        // here because the insertion on the next line may rehash the map and invalidate
        // parentFade.
        const float inherited = parentFade == fade.end() ? 1.0f : parentFade->second;
        // Holds what the children inherit. Factors multiply, so a label inside a disabled button
        // gets 0.5, and one inside two nested disabled widgets gets 0.25.
        fade[&o] = inherited * (look.interactable ? 1.0f : disabledFade);
        // At size 1 a button 40 high gets a radius of 8, the cap, and one 20 high gets 5.
        const float corner = button ? std::min(height * 0.25f, 8.0f * size) : 0.0f;
        if (widget && focus && focus->focused() == widget) rings.push_back({topLeft, bottomRight, corner, size});
        // Colours of this widget's parts; a widget's own state greys it, a disabled ancestor fades it.
        const auto paintOf = [&](glm::vec4 c) {
            c = widget ? stateColor(c, look) : c;
            c.a *= inherited;
            return c;
        };
        // Only its alpha is used, by the outlines below: they keep their fixed grey but fade with
        // the widget, to 0.85 of the inherited value when it is disabled.
        const glm::vec4 state = paintOf(glm::vec4(1.0f));

        const Image* image = o.getComponent<Image>();
        // An active image replaces the default button look even when its fill is 0 and nothing is
        // drawn.
        if (image && image->isActiveAndEnabled()) {
            const glm::vec4 color = paintOf(rgba(image->color));
            const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
            // The fill grows from the left edge: 0.25 of a 200 pixel image covers 50 pixels. The
            // texture's right edge is cut by the same factor, so the picture is cropped, not
            // squeezed.
            const ImVec2 fillEnd(topLeft.x + width * fill, bottomRight.y);
            if (image->sprite && fill > 0.0f) {
                const std::string& source = image->sprite->source;
                const TextureId id = resources_.texture(source);
                const ImTextureID tex = UiRenderer::textureId(resources_.renderer().textures().glName(id));
                // Render targets are stored bottom-up.
                const bool flip = RenderResources::isRenderTarget(source);
                const Vec4 uv = image->uvRect;
                // With uv.y 0.25 and a height of 0.5, an ordinary image runs from 0.25 at the top
                // to 0.75 at the bottom, and a flipped one from 0.75 to 0.25.
                const float top = flip ? 1.0f - uv.y : uv.y;
                const float bottom = flip ? 1.0f - (uv.y + uv.w) : uv.y + uv.w;
                draw.AddImage(tex, topLeft, fillEnd, ImVec2(uv.x, top), ImVec2(uv.x + uv.z * fill, bottom),
                              packed(color));
            } else if (fill > 0.0f) {
                draw.AddRectFilled(topLeft, fillEnd, packed(color));
            }
        } else if (button) {
            // A button with no image of its own still looks like one.
            draw.AddRectFilled(topLeft, bottomRight, packed(paintOf(glm::vec4(0.93f, 0.93f, 0.93f, 1.0f))), corner);
            draw.AddRect(topLeft, bottomRight, packed(glm::vec4(0.55f, 0.55f, 0.55f, state.a)), corner, 0,
                         std::max(1.0f, size));
        }

        if (toggle) {
            // At size 1 a toggle 40 high gets a box of 28, set 6 pixels down to centre it. A lower
            // one gets a box of its full height.
            const float box = std::min(height, 28.0f * size);
            const ImVec2 b0(topLeft.x, topLeft.y + (height - box) * 0.5f);
            const ImVec2 b1(b0.x + box, b0.y + box);
            draw.AddRectFilled(b0, b1, packed(paintOf(glm::vec4(0.95f, 0.95f, 0.95f, 1.0f))), box * 0.18f);
            draw.AddRect(b0, b1, packed(glm::vec4(0.3f, 0.3f, 0.3f, state.a)), box * 0.18f, 0,
                         std::max(1.0f, 1.5f * size));
            if (toggle->isOn) {
                // Tick corners as fractions of the box, so the mark scales with it: the left end,
                // the low point, then the upper right end.
                const ImVec2 points[3] = {ImVec2(b0.x + box * 0.22f, b0.y + box * 0.52f),
                                          ImVec2(b0.x + box * 0.42f, b0.y + box * 0.72f),
                                          ImVec2(b0.x + box * 0.8f, b0.y + box * 0.28f)};
                draw.AddPolyline(points, 3, packed(paintOf(glm::vec4(0.1f, 0.55f, 0.2f, 1.0f))), 0,
                                 std::max(2.0f, box * 0.14f));
            }
        }

        if (slider) {
            // A slider that cannot be moved is a gauge (a statistic, a progress bar): full colour, no knob.
            const float gaugeAlpha = inherited;
            const auto sliderPaint = [&](glm::vec4 c) {
                if (look.interactable) return paintOf(c);
                // Skips stateColor(), which would grey the gauge. It still fades inside a disabled
                // ancestor.
                c.a *= gaugeAlpha;
                return c;
            };
            const float t = slider->normalizedValue();
            // At size 1 a slider 20 high gets a track of max(4, 5) = 5 and a knob radius of max(5,
            // 9) = 9, so the knob is never thinner than the track.
            const float trackH = std::max(4.0f * size, height * 0.25f);
            const float cy = topLeft.y + height * 0.5f;
            const ImVec2 t0(topLeft.x, cy - trackH * 0.5f);
            const ImVec2 t1(bottomRight.x, cy + trackH * 0.5f);
            draw.AddRectFilled(t0, t1, packed(sliderPaint(glm::vec4(0.22f, 0.24f, 0.28f, 0.9f))), trackH * 0.5f);
            draw.AddRectFilled(t0, ImVec2(t0.x + width * t, t1.y),
                               packed(sliderPaint(glm::vec4(0.95f, 0.7f, 0.19f, 1.0f))), trackH * 0.5f);
            if (look.interactable) {
                const float knob = std::max(trackH, height * 0.45f);
                draw.AddCircleFilled(ImVec2(t0.x + width * t, cy), knob, packed(paintOf(glm::vec4(1.0f))), 24);
                draw.AddCircle(ImVec2(t0.x + width * t, cy), knob, packed(glm::vec4(0.3f, 0.3f, 0.3f, state.a)), 24,
                               std::max(1.0f, size));
            }
        }

        if (const Text* text = o.getComponent<Text>(); text && text->isActiveAndEnabled() && !text->text.empty()) {
            TextStyle style;
            style.pixelSize = static_cast<float>(text->fontSize) * size;
            style.color = rgba(text->color);
            // The widget's own label is faded here, because the entry in the fade map reaches only
            // the children.
            style.color.a *= inherited * (widget && !look.interactable ? disabledFade : 1.0f);
            style.align = alignmentOf(text->alignment);
            style.weight = text->bold ? FontWeight::Bold : FontWeight::Regular;
            style.wrap = true;
            // A toggle's own label sits beside its box.
            const float indent = toggle ? std::min(height, 28.0f * size) + 8.0f * size : 0.0f;
            // The indent repeats the box size computed for the toggle and adds a gap of 8: a
            // toggle 40 high at size 1 starts its text 36 pixels in. The two formulas must change
            // together.
            ui_.drawText(text->text, {topLeft.x + indent, topLeft.y}, {bottomRight.x, bottomRight.y}, style);
        }
    }
    // Focus rings last, so nothing drawn later covers them: the accent colour with a dark edge
    // that keeps it visible on light backgrounds.
    if (!rings.empty()) {
        // rings is filled only when focus is set, so it needs no second null check.
        const MenuScreen* screen = focus->screen();
        const glm::vec4 accent = screen ? rgba(screen->focusColor) : glm::vec4(0.91f, 0.64f, 0.09f, 1.0f);
        for (const Ring& r : rings) {
            const float width = std::max(2.0f, 3.0f * r.scale);
            // Strokes are centred on their path, so half the width goes into the gap to keep the
            // ring off the widget. At scale 1 the width is 3 and the gap 2.5, leaving 1 pixel
            // clear.
            const float gap = width * 0.5f + std::max(1.0f, r.scale);
            const ImVec2 a(r.min.x - gap, r.min.y - gap), b(r.max.x + gap, r.max.y + gap);
            // Centred on the outer edge of the accent stroke and drawn first, so the accent covers
            // its inner half. The radius grows with the offset to keep the corners concentric.
            draw.AddRect(ImVec2(a.x - width * 0.5f, a.y - width * 0.5f), ImVec2(b.x + width * 0.5f, b.y + width * 0.5f),
                         packed({0.0f, 0.0f, 0.0f, 0.6f}), r.rounding + gap + width * 0.5f, 0, std::max(1.0f, r.scale));
            draw.AddRect(a, b, packed(accent), r.rounding + gap, 0, width);
        }
    }
    ui_.endFrame(target);
}

}  // namespace revline::render
