#include "engine/render/ImageData.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <stb_image.h>
#include <stb_image_write.h>

namespace revline::render {

ImageData::ImageData(int width, int height, glm::u8vec4 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], &fill, 4);
}

std::optional<ImageData> ImageData::load(const std::filesystem::path& file, std::string& error) {
    int w = 0;
    int h = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file.c_str(), &w, &h, &channels, 4),
                                                           stbi_image_free);
    if (!pixels) {
        error = file.string() + ": cannot read image (" + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    ImageData image(w, h);
    std::memcpy(image.pixels_.data(), pixels.get(), image.pixels_.size());
    return image;
}

bool ImageData::savePng(const std::filesystem::path& file, std::string& error) const {
    if (empty()) {
        error = file.string() + ": nothing to save, the image is empty";
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (stbi_write_png(file.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) == 0) {
        error = file.string() + ": cannot write PNG";
        return false;
    }
    return true;
}

glm::u8vec4 ImageData::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void ImageData::setPixel(int x, int y, glm::u8vec4 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    std::memcpy(&pixels_[i], &c, 4);
}

void ImageData::flipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = pixels_.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = pixels_.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace revline::render
