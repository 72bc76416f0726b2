/*
 * Draws text and other 2D shapes through Dear ImGui's background draw list and sends the result to
 * OpenGL. A frame runs beginFrame, then drawList, measureText and drawText, then endFrame, which
 * has ImGui build its draw data and replays it with this class's own program and buffers. Two
 * tables per weight tie text to the font atlas: wanted_ holds sizes asked for, baked_ the fonts
 * the current atlas really has. A size missing from both only sets rebuild_, and the atlas is
 * rebuilt at the next beginFrame, before ImGui starts the frame.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/files/FileAccess.h"
#include "engine/render/ShaderSources.h"

namespace revline::render {
namespace {

// Copies the bytes into a vector of unsigned char, which can hand the atlas a mutable pointer. The
// read status is not looked at here: the constructor judges by whether bytes came back.
std::vector<unsigned char> readFile(const std::filesystem::path& file) {
    const files::FileBytes read = files::readFile(file, files::kContentLimit);
    return {read.bytes.begin(), read.bytes.end()};
}

// Sizes a 1280x720 interface uses most; baked at the window's scale before they are asked for.
constexpr int commonSizes[] = {14, 18, 24, 32, 48};
// Larger text is still drawn at its full size: a 300 pixel title uses the 220 pixel glyphs, scaled
// up.
constexpr int largestBakedSize = 220;

}  // namespace

void UiRenderer::ContextDeleter::operator()(ImGuiContext* c) const { ImGui::DestroyContext(c); }

// Carries a GL texture name inside ImGui's opaque texture handle; renderDrawData turns it back
// with the reverse casts.
ImTextureID UiRenderer::textureId(GLuint texture) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

UiRenderer::UiRenderer() : UiRenderer(Fonts{}) {}

UiRenderer::UiRenderer(const Fonts& fonts)
    : context_(ImGui::CreateContext()),
      fontTexture_(GlTexture::create()),
      program_("ui", shader_sources::uiVertex, shader_sources::uiFragment),
      vao_(GlVertexArray::create()),
      vertices_(GlBuffer::create()),
      indices_(GlBuffer::create()) {
    // Creating a context makes it current only when there is none yet, so it is selected
    // explicitly before its settings are touched.
    ImGui::SetCurrentContext(context_.get());
    ImGuiIO& io = ImGui::GetIO();
    // Null file names keep ImGui from writing its settings and log files to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "revline";
    // Tells ImGui that draw commands may carry a vertex offset, which renderDrawData honours; a
    // list can then pass 65536 vertices with 16-bit indices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.Fonts->Flags |= ImFontAtlasFlags_NoMouseCursors;

    regularData_ = readFile(fonts.regular);
    boldData_ = readFile(fonts.bold);
    // Without a bold file, bold text uses the regular one. Without a regular file, both weights
    // use ImGui's built-in font, even if bold was loaded.
    if (boldData_.empty()) boldData_ = regularData_;
    systemFonts_ = !regularData_.empty();

    // The vertex array records the index buffer binding and the attribute layout, so both are set
    // while it is bound.
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Colours are four bytes, normalised so that the shader sees 0 to 1 instead of 0 to 255.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    program_.use();
    program_.set("uTexture", 0);
    glUseProgram(0);
}

UiRenderer::~UiRenderer() = default;

// Maps a requested size to the whole size used as key in wanted_ and baked_. Sizes below 6 become
// 6, and those above 40 go to a multiple of 4: 41 gives 43 / 4 * 4 = 40, while 42 gives 44.
int UiRenderer::quantize(float pixelSize) {
    // Exact pixels where a pixel shows; coarser steps for big titles, to keep the atlas small.
    int s = static_cast<int>(std::lround(std::max(pixelSize, 6.0f)));
    if (s > 40) s = (s + 2) / 4 * 4;
    return std::min(s, largestBakedSize);
}

// Only a size that is new to the wanted set triggers a rebuild, so repeated requests for it cost
// no further bake.
void UiRenderer::requestFontSize(float pixelSize, FontWeight weight) {
    const int s = quantize(pixelSize);
    auto& wanted = wanted_[weight == FontWeight::Bold ? 1 : 0];
    if (wanted.insert(s).second) rebuild_ = true;
}

std::vector<int> UiRenderer::bakedSizes(FontWeight weight) const {
    std::vector<int> out;
    for (const auto& entry : baked_[weight == FontWeight::Bold ? 1 : 0]) out.push_back(entry.first);
    return out;
}

// Replaces the whole atlas, which destroys every ImFont it held. It must therefore run outside a
// frame, as draw lists in progress refer to those fonts, and baked_ is emptied along with it.
void UiRenderer::rebuildAtlas() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    ++atlasBuilds_;
    atlas.Clear();
    baked_[0].clear();
    baked_[1].clear();
    // Forget one-off sizes once the set grows large (an animated size, many resizes).
    for (auto& wanted : wanted_)
        if (wanted.size() > 24) wanted.clear();
    for (int w = 0; w < 2; ++w) {
        // Works on a copy, so the common sizes are baked without entering wanted_ and drop out by
        // themselves when the scale changes. At scale 1.5 they are 21, 27, 36, 48 and 72.
        std::set<int> sizes = wanted_[w];
        for (int s : commonSizes) sizes.insert(quantize(static_cast<float>(s) * scale_));
        for (int s : sizes) {
            ImFont* font = nullptr;
            if (systemFonts_) {
                std::vector<unsigned char>& data = w == 0 ? regularData_ : boldData_;
                ImFontConfig config;
                // The bytes belong to this object's vectors and serve later rebuilds, so the atlas
                // must not free them.
                config.FontDataOwnedByAtlas = false;
                // Small glyphs get double horizontal sampling for smoother edges; from 24 pixels
                // up a single sample saves atlas space.
                config.OversampleH = s < 24 ? 2 : 1;
                config.OversampleV = 1;
                config.PixelSnapH = true;
                font = atlas.AddFontFromMemoryTTF(data.data(), static_cast<int>(data.size()), static_cast<float>(s),
                                                  &config, atlas.GetGlyphRangesDefault());
            } else {
                ImFontConfig config;
                config.SizePixels = static_cast<float>(s);
                font = atlas.AddFontDefault(&config);
            }
            if (font) baked_[w][s] = font;
        }
    }
    if (!atlas.Build()) {
        if (warn_) warn_("user interface: cannot build the font atlas");
    }
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    glBindTexture(GL_TEXTURE_2D, fontTexture_.get());
    // Rows are one byte per pixel with no padding, while GL expects rows aligned to 4 bytes by
    // default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage in red; read it as white with that alpha, so one shader serves text and images.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Text commands take their texture from this id. The pixels are on the GPU by now, so the copy
    // in memory can go.
    atlas.SetTexID(textureId(fontTexture_.get()));
    atlas.ClearTexData();
    // The atlas copies the font file for every size it bakes; the glyphs are baked now.
    atlas.ClearInputData();
    rebuild_ = false;
}

// The rebuild has to come before NewFrame, which locks the atlas. scale_ starts at 0 and the clamp
// keeps the scale at 0.25 or more, so the first frame always counts as a change of scale.
void UiRenderer::beginFrame(int width, int height, float scale, float deltaTime) {
    ImGui::SetCurrentContext(context_.get());
    scale = std::clamp(scale, 0.25f, 8.0f);
    if (std::abs(scale - scale_) > 1e-3f) {
        scale_ = scale;
        rebuild_ = true;
    }
    if (rebuild_) rebuildAtlas();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
    // ImGui requires a positive time step after its first frame, so a zero or negative one becomes
    // a sixtieth of a second.
    io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
    ImGui::NewFrame();
    inFrame_ = true;
}

// Valid between beginFrame and endFrame. The background list needs no ImGui window.
ImDrawList& UiRenderer::drawList() { return *ImGui::GetBackgroundDrawList(); }

ImFont* UiRenderer::fontFor(float pixelSize, FontWeight weight) {
    const int w = weight == FontWeight::Bold ? 1 : 0;
    const int s = quantize(pixelSize);
    // Both sets are checked because the common sizes are only in baked_. The rebuild waits for the
    // next frame, since text already queued in this one uses the current fonts.
    if (!wanted_[w].count(s) && !baked_[w].count(s)) {
        wanted_[w].insert(s);
        rebuild_ = true;
    }
    const auto& baked = baked_[w];
    if (baked.empty()) return ImGui::GetFont();
    // With 14, 18 and 24 baked, asking for 20 gives 24 and asking for 60 gives 24 as well.
    // Stepping back from the end is valid because the map is not empty here.
    auto it = baked.lower_bound(s);  // the nearest size not smaller, else the largest
    if (it == baked.end()) --it;
    return it->second;
}

// Measures at the exact size asked for, even when the font was baked at another. A wrapWidth of 0
// means no wrapping.
glm::vec2 UiRenderer::measureText(const std::string& text, float pixelSize, FontWeight weight, float wrapWidth) {
    ImFont* font = fontFor(pixelSize, weight);
    const ImVec2 s = font->CalcTextSizeA(pixelSize, FLT_MAX, wrapWidth, text.data(), text.data() + text.size());
    return {s.x, s.y};
}

void UiRenderer::drawText(const std::string& text, glm::vec2 min, glm::vec2 max, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0.0f) return;
    ImFont* font = fontFor(style.pixelSize, style.weight);
    const float size = style.pixelSize;
    const float boxWidth = std::max(max.x - min.x, 0.0f);
    // Word wrapping takes a factor relative to the baked size, not a pixel size.
    const float scale = size / font->FontSize;

    // Lay out line by line so each line is aligned on its own.
    struct Line {
        const char* begin;
        const char* end;
        float width;
    };
    std::vector<Line> lines;
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    // Running while p equals end keeps the empty line after a final newline: "a\n" gives two
    // lines, "a" and an empty one. The inner loop runs at least once for the same reason, so blank
    // lines keep their height.
    while (p <= end) {
        const char* lineEnd = std::find(p, end, '\n');
        const char* cursor = p;
        do {
            const char* breakAt = lineEnd;
            if (style.wrap && boxWidth > 0.0f) breakAt = font->CalcWordWrapPositionA(scale, cursor, lineEnd, boxWidth);
            // In a box narrower than one character the break can fall on the cursor itself, and
            // the loop would never end.
            if (breakAt == cursor && cursor < lineEnd) ++breakAt;  // always make progress
            const ImVec2 s = font->CalcTextSizeA(size, FLT_MAX, 0.0f, cursor, breakAt);
            lines.push_back({cursor, breakAt, s.x});
            // Spaces at a wrap point are dropped, so the next line starts on a word and its
            // alignment is not shifted.
            cursor = breakAt;
            while (cursor < lineEnd && *cursor == ' ') ++cursor;
        } while (cursor < lineEnd);
        p = lineEnd + 1;
    }
    const float lineHeight = size;
    const float total = lineHeight * static_cast<float>(lines.size());
    // Alignment shares out the space left over: two 20 pixel lines centred in a 100 pixel box
    // start 30 below its top. If the text is taller than the box, the leftover is negative and
    // centred text spills evenly at both ends.
    float y = min.y + (max.y - min.y - total) * style.align.y;
    const glm::vec4 c = glm::clamp(style.color, 0.0f, 1.0f);
    const ImU32 color = ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
    for (const Line& line : lines) {
        const float x = min.x + (boxWidth - line.width) * style.align.x;
        // Only the drawn position is rounded to whole pixels, which keeps glyphs sharp; y keeps
        // its fraction, so rounding errors do not add up over many lines.
        drawList().AddText(font, size, ImVec2(std::round(x), std::round(y)), color, line.begin, line.end);
        y += lineHeight;
    }
}

// Does nothing without a matching beginFrame, so a second call in a row draws nothing.
void UiRenderer::endFrame(const TargetRef& target) {
    if (!inFrame_) return;
    ImGui::SetCurrentContext(context_.get());
    ImGui::Render();
    inFrame_ = false;
    renderDrawData(ImGui::GetDrawData(), target);
}

void UiRenderer::renderDrawData(ImDrawData* data, const TargetRef& target) {
    if (!data || data->CmdListsCount == 0 || target.width <= 0 || target.height <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Keep the target's alpha opaque so pictures read back the way they look.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    program_.use();
    const ImVec2 origin = data->DisplayPos;
    const ImVec2 size = data->DisplaySize;
    // Bottom and top are swapped so that y grows downwards, as in the draw lists.
    program_.set("uProjection", glm::ortho(origin.x, origin.x + size.x, origin.y + size.y, origin.y, -1.0f, 1.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_.get());
    // The array buffer binding is not part of the vertex array, so the uploads below need it bound
    // here.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    // Clip rectangles are in interface units but the scissor is in target pixels: an interface
    // 1280 wide on a 2560 wide target gives a factor of 2.
    const float sx = static_cast<float>(target.width) / std::max(size.x, 1.0f);
    const float sy = static_cast<float>(target.height) / std::max(size.y, 1.0f);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset marker is a special value and not a real function, so it must not be
                // called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - origin.x) * sx;
            const float y0 = (cmd.ClipRect.y - origin.y) * sy;
            const float x1 = (cmd.ClipRect.z - origin.x) * sx;
            const float y1 = (cmd.ClipRect.w - origin.y) * sy;
            // An empty rectangle shows nothing, and glScissor refuses negative sizes.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts the scissor from the bottom edge: on a target 720 high, a clip from 100 to
            // 200 starts at 720 - 200 = 520 and is 100 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(target.height) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
            // Indices are relative to the command's own first vertex, so VtxOffset is added as the
            // base; IdxOffset counts indices and is turned into bytes.
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                     reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)),
                                     static_cast<GLint>(cmd.VtxOffset));
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace revline::render
