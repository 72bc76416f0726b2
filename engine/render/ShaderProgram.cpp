/*
 * Compiles and links a vertex and fragment pair, then uploads uniforms by name. The constructor
 * either leaves a linked program or throws with the driver's log. The setters go through
 * location(), which asks OpenGL once per name; they write to the program currently in use, so
 * use() has to come first.
 */
#include "engine/render/ShaderProgram.h"

#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace revline::render {
namespace {

GlShader compile(std::string_view label, GLenum stage, std::string_view source) {
    GlShader shader(glCreateShader(stage));
    const char* text = source.data();
    // The explicit length lets a string_view be passed that has no terminating zero.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader.get(), 1, &text, &length);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint size = 0;
        glGetShaderiv(shader.get(), GL_INFO_LOG_LENGTH, &size);
        // The extra byte keeps the text terminated even when the driver reports a log length of 0.
        std::vector<char> log(static_cast<std::size_t>(size) + 1, '\0');
        glGetShaderInfoLog(shader.get(), size, nullptr, log.data());
        throw std::runtime_error(std::string(label) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log.data());
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view label, std::string_view vertexSource, std::string_view fragmentSource)
    : program_(GlProgram::create()) {
    const GlShader vs = compile(label, GL_VERTEX_SHADER, vertexSource);
    const GlShader fs = compile(label, GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(program_.get(), vs.get());
    glAttachShader(program_.get(), fs.get());
    glLinkProgram(program_.get());
    // Once linked, the program no longer needs its shaders. Detaching lets OpenGL free them on
    // deletion instead of holding them as long as the program lives.
    glDetachShader(program_.get(), vs.get());
    glDetachShader(program_.get(), fs.get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program_.get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint size = 0;
        glGetProgramiv(program_.get(), GL_INFO_LOG_LENGTH, &size);
        std::vector<char> log(static_cast<std::size_t>(size) + 1, '\0');
        glGetProgramInfoLog(program_.get(), size, nullptr, log.data());
        throw std::runtime_error(std::string(label) + " program: " + log.data());
    }
}

GLint ShaderProgram::location(const char* uniform) {
    auto it = locations_.find(uniform);
    // A uniform the variant lacks gives -1, which is cached too. OpenGL ignores uploads to -1, so
    // callers may set names that were compiled out.
    if (it == locations_.end()) it = locations_.emplace(uniform, glGetUniformLocation(program_.get(), uniform)).first;
    return it->second;
}

void ShaderProgram::set(const char* uniform, int v) { glUniform1i(location(uniform), v); }
void ShaderProgram::set(const char* uniform, float v) { glUniform1f(location(uniform), v); }
void ShaderProgram::set(const char* uniform, const glm::vec2& v) {
    glUniform2fv(location(uniform), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* uniform, const glm::vec3& v) {
    glUniform3fv(location(uniform), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* uniform, const glm::vec4& v) {
    glUniform4fv(location(uniform), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* uniform, const glm::mat4& v) {
    // GL_FALSE means no transpose: glm stores matrices by column, as GLSL expects.
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace revline::render
