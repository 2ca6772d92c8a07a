#include "game/menus/bezier_curve_script.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/line_renderer.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(BezierCurveScript) {
    t.Field("objects", &BezierCurveScript::objects)
        .Field("shader", &BezierCurveScript::shader)
        .Field("canvasIndex", &BezierCurveScript::canvasIndex);
}

void BezierCurveScript::OnStart() {
    UpdatePath();
}

void BezierCurveScript::OnUpdate() {
    UpdatePath();
    Draw();
}

void BezierCurveScript::OnDestroy() {
    objects.clear();
    pieces_.clear();
}

void BezierCurveScript::UpdatePath() {
    std::vector<glm::vec3> anchors;
    for (const Ref<GameObject>& anchor : objects) {
        if (const GameObject* o = anchor.Get()) anchors.push_back(o->transform().position());
    }
    path.DeletePath();
    path.CreateCurve(anchors);
}

void BezierCurveScript::Draw() {
    const int last = std::min(path.pointCount, static_cast<int>(path.pathPoints.size())) - 1;
    for (int i = 1; i <= last; ++i) {
        const glm::vec3 start = path.pathPoints[static_cast<std::size_t>(i - 1)];
        const glm::vec3 end = path.pathPoints[static_cast<std::size_t>(i)];
        const std::size_t piece = static_cast<std::size_t>(i - 1);
        LineRenderer* line = piece < pieces_.size() ? pieces_[piece].Get() : nullptr;
        if (!line) {
            line = createLine(start, end, kLineWidth, kLineColor);
            if (piece < pieces_.size()) {
                pieces_[piece] = Ref<LineRenderer>(line);
            } else {
                pieces_.emplace_back(line);
            }
            continue;
        }
        // The drawer may ride a moving object: the piece goes back to the world origin so
        // its points keep reading as world points.
        line->transform().position(glm::vec3(0.0f));
        line->SetPositions({start, end});
        line->enabled(true);
    }
    // A path that lost anchors hides the pieces it no longer reaches.
    for (std::size_t i = static_cast<std::size_t>(std::max(last, 0)); i < pieces_.size(); ++i) {
        if (LineRenderer* line = pieces_[i].Get()) line->enabled(false);
    }
}

LineRenderer* BezierCurveScript::createLine(glm::vec3 start, glm::vec3 end, float lineSize,
                                            glm::vec4 c) {
    GameObject* piece =
        engine().CreateObject("canvas" + std::to_string(canvasIndex++), &transform());
    // At the world origin, turned as the drawer is, so the local points read as world ones
    // for an unturned drawer.
    piece->transform().position(glm::vec3(0.0f));
    piece->transform().rotation(transform().rotation());
    auto* line = piece->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->startWidth = line->endWidth = lineSize;
    line->startColor = line->endColor = c;
    line->SetPositions({start, end});
    return line;
}

}  // namespace sw::game
