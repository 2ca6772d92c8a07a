/*
 * Places active children that have a RectTransform row by row, left to right and downwards.
 * Layout() asks ColumnCount() for the row length, then derives each cell's position from a running
 * index.
 */
#include "platform/ui/grid_layout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace sw {

int GridLayout::ColumnCount() const {
    if (columns > 0) return columns;
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return 1;
    const float width = rect->size().x - padding.x - padding.y;
    const float step = cellSize.x + spacing.x;
    if (step <= 0.0f) return 1;
    // The last column needs no gap after it, so one spacing is added to the width: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. At least 1, since Layout() divides by the
    // result.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step)));
}

void GridLayout::Layout() {
    const int perRow = ColumnCount();
    int index = 0;
    for (Transform* child : transform().children()) {
        GameObject& object = child->gameObject();
        if (!object.activeSelf()) continue;
        RectTransform* cell = object.GetComponent<RectTransform>();
        if (!cell) continue;
        const int col = index % perRow, row = index / perRow;
        // Counts placed children only, so skipped ones leave no hole.
        ++index;
        // Anchored at the top-left corner; the pivot may sit anywhere in the cell.
        cell->anchorMin = cell->anchorMax = glm::vec2(0.0f, 1.0f);
        cell->sizeDelta = cellSize;
        const float x = padding.x + static_cast<float>(col) * (cellSize.x + spacing.x) +
                        cell->pivot.x * cellSize.x;
        const float y = padding.z + static_cast<float>(row) * (cellSize.y + spacing.y) +
                        (1.0f - cell->pivot.y) * cellSize.y;
        // Set after the anchors, which it is measured from. Y is negated because rows go down from
        // the top edge.
        cell->anchoredPosition({x, -y});
    }
}

SW_REGISTER_COMPONENT(GridLayout) {
    t.Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("padding", &GridLayout::padding)
        .Field("columns", &GridLayout::columns);
}

}  // namespace sw
