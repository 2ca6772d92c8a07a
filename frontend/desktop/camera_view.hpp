#pragma once

#include <glm/glm.hpp>

#include <array>

namespace sw {

class Engine;
class GameObject;

/// What the 3D view is drawn from this frame: the pose and lens of the scene's camera
/// with the quality level's draw distance applied.
struct CameraView {
    glm::vec3 position{0.0f, 2.0f, -10.0f};
    glm::mat4 view{1.0f};  ///< world to camera (left-handed, looking along +z)
    glm::mat4 projection{1.0f};
    float fieldOfView = 60.0f;                   ///< vertical, degrees
    float nearClip = 0.3f;                       ///< metres
    float farClip = 1000.0f;                     ///< metres, after the draw-distance scale
    std::array<float, 32> layerCullDistances{};  ///< metres per layer, 0 = far clip
    bool found = false;                          ///< false: no camera in the scene (a default view)
    const GameObject* camera = nullptr;          ///< the object seen through, for this frame only

    /// Moves the eye by `offset` metres, keeping the direction of view.
    void Shift(const glm::vec3& offset);

    /// Whether an object at `distance` metres on layer `layer` is drawn.
    bool Draws(int layer, float distance) const;
};

/// The camera the scene is seen through: the main Camera component with its lens (field of
/// view, clip planes, per-layer cull distances), else an object tagged "MainCamera" (or
/// named "Main Camera") with a default lens.
CameraView FindCameraView(Engine& engine, float aspect, float drawDistanceScale);

/// The view of a camera object at its world pose (used by FindCameraView; public for tools).
CameraView ViewFrom(const GameObject& camera, float aspect, float fieldOfView, float nearClip,
                    float farClip);

}  // namespace sw
