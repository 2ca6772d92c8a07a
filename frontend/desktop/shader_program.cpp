/*
 * Builds an OpenGL program from a vertex and a fragment source and sets its uniforms. The
 * constructor compiles both stages, links them and lets go of the shader objects; a failed compile
 * or link throws with the driver's log after the GL objects made so far are deleted. Each Set
 * finds its uniform through the cached Location and writes to the program in use, so Use must come
 * first.
 */
#include "frontend/desktop/shader_program.hpp"
#include "frontend/desktop/gl_api.hpp"

#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>
#include <vector>

namespace sw {
namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as an empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error("shader \"" + name + "\": the " + stageName +
                                 " stage does not compile:\n" + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertexSource,
                             const char* fragmentSource)
    : name_(name) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader is held as a plain number, so nothing else would free it when the
        // fragment stage throws.
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program_, length, nullptr, text.data());
        // A constructor that throws never reaches the destructor, so the program is deleted here,
        // after its log has been read.
        glDeleteProgram(program_);
        throw std::runtime_error("shader \"" + name + "\" does not link:\n" +
                                 std::string(text.data()));
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

int ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const int at = glGetUniformLocation(program_, uniform);
    // A uniform the linked program lacks gives -1, which is remembered too; GL silently ignores
    // values set at -1.
    locations_.emplace(uniform, at);
    return at;
}

void ShaderProgram::Set(const char* uniform, int value) {
    glUniform1i(Location(uniform), value);
}
void ShaderProgram::Set(const char* uniform, float value) {
    glUniform1f(Location(uniform), value);
}
void ShaderProgram::Set(const char* uniform, const glm::vec2& value) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::vec3& value) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::vec4& value) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::mat4& value) {
    // GL_FALSE means no transpose: glm stores matrices column by column, as GL reads them.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace sw
