#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace revline::render {

// An RGBA8 picture on the CPU, rows top to bottom.
class ImageData {
public:
    ImageData() = default;
    ImageData(int width, int height, glm::u8vec4 fill = {0, 0, 0, 255});

    // Pictures larger than this on a side are refused unread.
    static constexpr int kMaxSide = 8192;

    // PNG, JPG and the other formats stb_image reads; on failure `error` names the file and why.
    static std::optional<ImageData> load(const std::filesystem::path& file, std::string& error);
    bool savePng(const std::filesystem::path& file, std::string& error) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    glm::u8vec4 pixel(int x, int y) const;
    void setPixel(int x, int y, glm::u8vec4 c);
    const std::uint8_t* data() const { return pixels_.data(); }
    std::uint8_t* data() { return pixels_.data(); }
    void flipVertically();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace revline::render
