#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/GlObject.h"

namespace revline::render {

// A linked vertex + fragment program with cached uniform locations.
class ShaderProgram {
public:
    // Throws std::runtime_error with the compiler log, naming `label`, when compiling fails:
    // our shaders are built in, so a failure is a programming fault, not bad data.
    ShaderProgram(std::string_view label, std::string_view vertexSource, std::string_view fragmentSource);

    void use() const { glUseProgram(program_.get()); }
    GLuint name() const { return program_.get(); }

    GLint location(const char* uniform);
    void set(const char* uniform, int v);
    void set(const char* uniform, float v);
    void set(const char* uniform, const glm::vec2& v);
    void set(const char* uniform, const glm::vec3& v);
    void set(const char* uniform, const glm::vec4& v);
    void set(const char* uniform, const glm::mat4& v);

private:
    GlProgram program_;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace revline::render
