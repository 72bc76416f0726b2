#pragma once

// A hidden window with a GL 3.3 core context for render tests. Tests skip when the machine
// cannot give one (no display and no EGL).

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/ImageData.h"
#include "engine/window/Window.h"

namespace revline::render::testing {

class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WindowOptions options;
        options.width = 64;
        options.height = 64;
        options.hidden = true;
        options.vsync = false;
        window_ = Window::open(options, contextError_);
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no GL context: " << contextError_;
        window_->makeCurrent();
    }

    // Where tests leave their pictures for a person to look at.
    static std::filesystem::path outputFile(const std::string& name) {
        return std::filesystem::path(REVLINE_BINARY_DIR) / "render-test-output" / name;
    }
    static void keep(const ImageData& image, const std::string& name) {
        std::string error;
        image.savePng(outputFile(name), error);
    }

    static inline std::unique_ptr<Window> window_;
    static inline std::string contextError_;
};

inline int brightness(glm::u8vec4 p) { return p.r + p.g + p.b; }

}  // namespace revline::render::testing
