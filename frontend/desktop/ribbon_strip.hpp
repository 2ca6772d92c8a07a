#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace sw {

/// Lines drawn as flat ribbons facing the eye, built into triangles. Pieces added one
/// after another that meet end to start (a curve traced as many two-point lines) become
/// one ribbon: neighbouring quads share the corners where they meet, turned along the
/// curve's mean direction there, so the ribbon runs on smoothly instead of showing a
/// notch or an overlap at every joint. A run that comes back to its first point closes.
class RibbonStrip {
  public:
    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
    };

    /// Starts over with no pieces.
    void Clear();
    /// A straight piece from `from` to `to` (world points) with the width and colour at
    /// each end; continues the last run when `from` is where it ended.
    void Add(glm::vec3 from, glm::vec3 to, float fromWidth, float toWidth, glm::vec4 fromColor,
             glm::vec4 toColor);
    /// Appends the triangles of every run, seen from `eye`, to `out` (three vertices a
    /// triangle). `fallbackSide` turns a ribbon pointing straight at the eye.
    void Build(glm::vec3 eye, glm::vec3 fallbackSide, std::vector<Vertex>& out) const;
    /// Pieces added since the last Clear.
    int pieceCount() const { return pieces_; }

  private:
    struct Point {
        glm::vec3 position;
        float width;
        glm::vec4 color;
    };
    struct Run {
        std::vector<Point> points;
    };
    std::vector<Run> runs_;
    int pieces_ = 0;
};

}  // namespace sw
