#include "game/scenes/catch_ground.hpp"

#include <glm/glm.hpp>

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"

namespace sw::game {
namespace {

// Thick enough that a body falling from the top of a level is not through it in a step.
constexpr float kThickness = 4.0f;
// A level without a painted ground gets a floor at least this wide (metres).
constexpr float kMinimumSpan = 100.0f;

GameObject* Named(Transform& root, const char* name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (GameObject* found = Named(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void AddCatchGround(GameObject& level) {
    Transform& root = level.transform();
    if (root.Find(kCatchGroundName)) return;
    GameObject* fail = Named(root, "LF_Trigger");
    BoxCollider* volume = fail ? fail->GetComponent<BoxCollider>() : nullptr;
    GameObject* painted = Named(root, "Ground");
    if (!volume && !painted) return;

    // Everything in the level's own frame, so the floor moves with the level if it is placed.
    glm::vec3 centre{0.0f}, span{kMinimumSpan, 0.0f, kMinimumSpan};
    float top = 0.0f;
    if (volume) {
        const glm::vec3 scale = fail->transform().lossyScale();
        const glm::vec3 size = glm::abs(volume->size.get() * scale);
        centre = root.InverseTransformPoint(fail->transform().TransformPoint(volume->center));
        span = glm::max(span, size);
        top = centre.y - size.y * 0.5f;
    }
    if (painted) {
        const glm::vec3 at = root.InverseTransformPoint(painted->transform().position());
        // Never above the fail volume's bottom: a car that drops must fail, not land.
        top = volume ? std::min(top, at.y) : at.y;
        // A painted plane is one metre a side before its scale.
        const glm::vec3 scale = glm::abs(painted->transform().lossyScale());
        span = glm::max(span, glm::vec3(scale.x, 0.0f, scale.z));
        if (!volume) centre = at;
    }
    GameObject* ground = level.engine().CreateObject(kCatchGroundName, &root);
    ground->transform().localPosition({centre.x, top - kThickness * 0.5f, centre.z});
    ground->AddComponent<BoxCollider>()->size = {span.x, kThickness, span.z};
}

}  // namespace sw::game
