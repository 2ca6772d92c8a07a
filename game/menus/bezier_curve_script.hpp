#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "game/menus/bezier_path.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class LineRenderer;
}  // namespace sw

namespace sw::game {

/// Draws a smooth curve through placed anchor objects as a chain of short line pieces,
/// following the anchors when they move. The pieces are made once and moved each frame.
class BezierCurveScript : public Component {
  public:
    static constexpr float kLineWidth = 0.25f;
    static constexpr glm::vec4 kLineColor{0.0f, 0.0f, 1.0f, 1.0f};

    std::vector<Ref<GameObject>> objects;  ///< the anchors, in order
    std::string shader;                    ///< the line look's name in scene data
    int canvasIndex = 0;                   ///< line pieces made so far
    BezierPath path;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Rebuilds the path from the anchors' current world positions.
    void UpdatePath();
    /// A two-point line piece from `start` to `end`, `lineSize` wide, coloured `c`.
    LineRenderer* createLine(glm::vec3 start, glm::vec3 end, float lineSize, glm::vec4 c);

  private:
    void Draw();
    std::vector<Ref<LineRenderer>> pieces_;
};

}  // namespace sw::game
