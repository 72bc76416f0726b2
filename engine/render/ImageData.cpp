/*
 * Holds a picture as one flat byte array, four bytes a pixel, and moves it to and from image
 * files. Loading takes the whole file into memory, checks the size its header claims and only then
 * decodes it; saving encodes into a string first and writes the file afterwards. Both report
 * failure through their return value and put the reason in the error string. Reading a pixel
 * outside the picture gives transparent black, and writing one does nothing.
 */
#include "engine/render/ImageData.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/files/FileAccess.h"

namespace revline::render {

// A negative side counts as 0 and leaves the picture empty. The array is sized from the members,
// not the arguments, which works because width_ and height_ are declared before pixels_ and so are
// initialised first.
ImageData::ImageData(int width, int height, glm::u8vec4 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], &fill, 4);
}

std::optional<ImageData> ImageData::load(const std::filesystem::path& file, std::string& error) {
    const files::FileBytes read = files::readFile(file, files::kContentLimit);
    if (read.status == files::ReadStatus::Missing) {
        error = file.string() + ": cannot read image (no such file)";
        return std::nullopt;
    }
    if (!read.ok()) {
        error = file.string() + " " + read.problem;
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const stbi_uc*>(read.bytes.data());
    const int length = static_cast<int>(read.bytes.size());
    int w = 0;
    int h = 0;
    int channels = 0;
    // The size from the header, before a pixel is decoded: a small file can claim a huge picture.
    if (stbi_info_from_memory(bytes, length, &w, &h, &channels) == 0) {
        error = file.string() + ": cannot read image (" + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    if (w > kMaxSide || h > kMaxSide) {
        error = file.string() + ": " + std::to_string(w) + "x" + std::to_string(h) + " pixels, larger than " +
                std::to_string(kMaxSide) + " on a side";
        return std::nullopt;
    }
    // The final 4 asks for four channels whatever the file holds, so the buffer is w * h * 4
    // bytes, exactly what the copy below takes. `channels` still reports the file's own count and
    // must not be used for sizes.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(bytes, length, &w, &h, &channels, 4),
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
    std::string png;
    // The encoder may call this several times, each with the next piece of the file. It captures
    // nothing so that it can convert to the plain function pointer stb expects; the string arrives
    // through `into`.
    const auto append = [](void* into, void* data, int size) {
        static_cast<std::string*>(into)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // The reason given when encoding fails, because writeFile is then not called.
    std::string why = "cannot encode PNG";
    if (stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4) == 0 ||
        !files::writeFile(file, png, why)) {
        error = file.string() + ": cannot write PNG (" + why + ")";
        return false;
    }
    return true;
}

glm::u8vec4 ImageData::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Widened before multiplying so a large picture cannot overflow int. In a picture 10 wide,
    // pixel (2, 1) starts at byte (1 * 10 + 2) * 4 = 48.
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
    // Swaps rows from the outside inwards and stops halfway, or the rows would be swapped back.
    // With 5 rows, 0 trades with 4 and 1 with 3; row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = pixels_.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = pixels_.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace revline::render
