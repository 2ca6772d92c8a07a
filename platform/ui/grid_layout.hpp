#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace sw {

/// Lays the active children out in rows of equal cells from the top-left corner of its
/// rectangle: each child gets the cell size and its place. Runs every late update, so
/// children switched on or off during a frame are placed before drawing.
class GridLayout : public Component {
  public:
    glm::vec2 cellSize{100.0f};  ///< cell width and height, canvas units
    glm::vec2 spacing{0.0f};     ///< gap between cells, canvas units
    glm::vec4 padding{0.0f};     ///< left, right, top, bottom, canvas units
    int columns = 0;             ///< fixed column count; 0 fits as many as the width holds

    /// Places the children now.
    void Layout();
    /// Columns used for the current width.
    int ColumnCount() const;

    void OnEnable() override { Layout(); }
    void OnLateUpdate() override { Layout(); }
};

}  // namespace sw
