#pragma once

// 2D drawing for the game's user interface: a Dear ImGui context used only for its draw lists
// and font atlas, drawn by our own GL program into any framebuffer. The atlas holds DejaVu Sans
// regular and bold baked at exactly the pixel sizes the screen asks for, so text stays sharp at
// any window size; a size seen for the first time is drawn from the nearest baked size for one
// frame and baked before the next.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <imgui.h>
#include <glm/glm.hpp>

#include "engine/render/GlObject.h"
#include "engine/render/ShaderProgram.h"

namespace revline::render {

enum class FontWeight { Regular, Bold };

struct TextStyle {
    float pixelSize = 16.0f;
    glm::vec4 color{1.0f};
    glm::vec2 align{0.0f, 0.0f};  // 0 = left / top, 0.5 = centre, 1 = right / bottom
    FontWeight weight = FontWeight::Regular;
    bool wrap = false;  // break lines at the box width
};

class UiRenderer {
public:
    struct Fonts {
        std::filesystem::path regular{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
        std::filesystem::path bold{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    };

    UiRenderer();
    explicit UiRenderer(const Fonts& fonts);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Starts a frame for a `width` x `height` pixel target. `scale` (target height / reference
    // height) picks the sizes baked up front.
    void beginFrame(int width, int height, float scale, float deltaTime = 1.0f / 60.0f);
    ImDrawList& drawList();
    // Text inside the box [min, max] (pixels, origin top-left), aligned and optionally wrapped.
    void drawText(const std::string& text, glm::vec2 min, glm::vec2 max, const TextStyle& style);
    glm::vec2 measureText(const std::string& text, float pixelSize, FontWeight weight, float wrapWidth = 0.0f);
    // Renders the frame's draw lists over what `target` holds.
    void endFrame(const TargetRef& target);

    // Makes sure a size is baked before the next frame (e.g. before a screenshot).
    void requestFontSize(float pixelSize, FontWeight weight);
    bool usingSystemFonts() const { return systemFonts_; }
    // How often the font atlas has been baked: each bake holds up its frame for a while.
    int atlasBuilds() const { return atlasBuilds_; }
    GLuint fontTexture() const { return fontTexture_.get(); }
    std::vector<int> bakedSizes(FontWeight weight) const;

    void setWarningSink(std::function<void(const std::string&)> sink) { warn_ = std::move(sink); }

    static ImTextureID textureId(GLuint texture);

private:
    ImFont* fontFor(float pixelSize, FontWeight weight);
    static int quantize(float pixelSize);
    void rebuildAtlas();
    void renderDrawData(ImDrawData* data, const TargetRef& target);

    struct ContextDeleter {
        void operator()(ImGuiContext* c) const;
    };
    std::unique_ptr<ImGuiContext, ContextDeleter> context_;
    std::vector<unsigned char> regularData_;
    std::vector<unsigned char> boldData_;
    bool systemFonts_ = false;
    float scale_ = 0.0f;
    std::set<int> wanted_[2];
    std::map<int, ImFont*> baked_[2];
    bool rebuild_ = true;
    int atlasBuilds_ = 0;
    bool inFrame_ = false;
    GlTexture fontTexture_;
    ShaderProgram program_;
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
    std::function<void(const std::string&)> warn_;
};

}  // namespace revline::render
