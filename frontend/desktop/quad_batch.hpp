#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "frontend/desktop/shader_program.hpp"

namespace sw {

/// Textured, tinted 2D quads in window pixels (origin top-left, y down), drawn in the
/// order added and batched while the texture stays the same. Needs a current GL context.
class QuadBatch {
  public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    /// Starts a frame on a target of `size` pixels.
    void Begin(glm::ivec2 size);
    /// Adds a quad from `min` to `max` (pixels) showing `uvMin`..`uvMax` of `texture`.
    void Add(unsigned texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
             glm::vec4 color);
    /// Adds a quad of any four corners (clockwise from top-left), for rotated elements.
    void AddCorners(unsigned texture, const glm::vec2 corners[4], glm::vec2 uvMin, glm::vec2 uvMax,
                    glm::vec4 color);
    /// Draws what is pending.
    void Flush();
    /// Quads drawn since Begin.
    int quadCount() const { return quads_; }

  private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    ShaderProgram program_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned texture_ = 0;
    glm::ivec2 size_{1, 1};
    std::vector<Vertex> vertices_;
    int quads_ = 0;
};

}  // namespace sw
