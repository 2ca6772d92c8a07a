#pragma once

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace sw {

/// A linked GLSL 3.30 program. Uniform locations are looked up once and remembered.
class ShaderProgram {
  public:
    /// Compiles and links; throws std::runtime_error naming the shader `name` and stage and
    /// carrying the driver's log when either fails.
    ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    unsigned id() const { return program_; }
    const std::string& name() const { return name_; }

    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, const glm::vec2& value);
    void Set(const char* uniform, const glm::vec3& value);
    void Set(const char* uniform, const glm::vec4& value);
    void Set(const char* uniform, const glm::mat4& value);

  private:
    int Location(const char* uniform);

    std::string name_;
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace sw
