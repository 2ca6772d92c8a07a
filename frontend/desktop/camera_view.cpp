/*
 * Works out the eye, view and projection matrices and cull distances that the scene is drawn with.
 * FindCameraView picks the camera and hands its pose to ViewFrom, or falls back to a fixed view of
 * the world origin. The resulting CameraView is a plain value that Shift can move and Draws can
 * test objects against.
 */
#include "frontend/desktop/camera_view.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"

namespace sw {

bool CameraView::Draws(int layer, float distance) const {
    if (distance > farClip) return false;
    // A layer outside the table has no limit of its own, so the far clip alone decides.
    if (layer < 0 || layer >= static_cast<int>(layerCullDistances.size())) return true;
    const float limit = layerCullDistances[static_cast<size_t>(layer)];
    // With a limit of 80, an object at 80 metres is still drawn and one at 81 is not.
    return limit <= 0.0f || distance <= limit;
}

void CameraView::Shift(const glm::vec3& offset) {
    position += offset;
    // The opposite move is applied to world points before the old view, so `offset` is in world
    // axes; position and view must change together.
    view = view * glm::translate(glm::mat4(1.0f), -offset);
}

CameraView ViewFrom(const GameObject& camera, float aspect, float fieldOfView, float nearClip,
                    float farClip) {
    CameraView v;
    const Transform& t = camera.transform();
    v.position = t.position();
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClip;
    v.farClip = farClip;
    // The camera's world matrix without scale: its inverse is the view.
    glm::mat4 world = glm::mat4_cast(t.rotation());
    world[3] = glm::vec4(v.position, 1.0f);
    v.view = glm::inverse(world);
    v.projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
    v.found = true;
    v.camera = &camera;
    return v;
}

CameraView FindCameraView(Engine& engine, float aspect, float drawDistanceScale) {
    CameraView v;
    if (const Camera* lens = Camera::Main(engine)) {
        v = ViewFrom(lens->gameObject(), aspect, lens->fieldOfView, lens->nearClipPlane,
                     lens->farClipPlane * drawDistanceScale);
        for (size_t layer = 0; layer < v.layerCullDistances.size(); ++layer) {
            // A limit of 100 at scale 0.5 becomes 50, while 0 stays 0 and still means the far
            // clip.
            v.layerCullDistances[layer] =
                lens->CullDistance(static_cast<int>(layer)) * drawDistanceScale;
        }
        return v;
    }
    // A camera object without a lens component (tools, the showcase): a common default.
    GameObject* camera = engine.FindWithTag("MainCamera");
    if (!camera) camera = engine.Find("Main Camera");
    const float fov = 60.0f, nearClip = 0.3f, farClip = 1000.0f;
    if (camera) {
        v = ViewFrom(*camera, aspect, fov, nearClip, farClip * drawDistanceScale);
    } else {
        // `found` stays false here, and the eye keeps its default place at (0, 2, -10).
        v.projection = glm::perspectiveLH_NO(glm::radians(fov), aspect, nearClip, farClip);
        v.view = glm::lookAtLH(v.position, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    }
    return v;
}

}  // namespace sw
