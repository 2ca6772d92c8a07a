/*
 * Stores an object's local pose and derives its world pose from the chain of parents. A write to
 * the local pose or the parent link takes a fresh stamp through Touch, and the cached world
 * matrix, inverse and rotation are rebuilt only when the newest stamp in the chain differs from
 * the one they were made at. World setters turn their value into parent space and store it as
 * local. Code that writes these fields directly must call Touch afterwards, or cached world poses
 * go stale.
 */
#include "platform/core/transform.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace sw {
namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod can land on 360 after rounding of a tiny negative.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::quat qx = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    // z is applied first, then x, then y.
    return glm::normalize(qy * qx * qz);
}

// Since x comes from asin it lies within 90 degrees of zero before wrapping, so a triple may come
// back as another one for the same rotation: (120, 0, 0) reads as about (60, 180, 180).
glm::vec3 QuatToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; with R = Ry·Rx·Rz: R(1,2) = -sin x.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Past this limit, at about 89 degrees, cos x is so small that both atan2 arguments nearly
    // vanish and rounding would dominate y and z.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // At x = 90 only y minus z matters, so (90, 50, 20) reads back as about (90, 30, 0).
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

const std::shared_ptr<LifeToken>& Transform::LifeTokenOf() const {
    return owner_.LifeTokenOf();
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::localEulerAngles(const glm::vec3& degrees) {
    localRotation_ = EulerToQuat(degrees);
    Touch();
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::position(const glm::vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    // Stamps only grow, so the maximum over the chain moves whenever a member changes: own 5 and
    // parent 9 give 9, and a grandparent that then moves and takes 12 gives 12.
    const std::uint64_t chain = chainStamp();
    if (world_.rotationStamp != chain) {
        world_.rotation = glm::normalize(parent_->rotation() * localRotation_);
        world_.rotationStamp = chain;
    }
    return world_.rotation;
}

void Transform::rotation(const glm::quat& q) {
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    Touch();
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::eulerAngles(const glm::vec3& degrees) {
    rotation(EulerToQuat(degrees));
}

glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}

const glm::mat4& Transform::WorldMatrix() const {
    const std::uint64_t chain = chainStamp();
    if (world_.matrixStamp != chain) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                                glm::mat4_cast(localRotation_) *
                                glm::scale(glm::mat4(1.0f), localScale_);
        world_.matrix = parent_ ? parent_->WorldMatrix() * local : local;
        world_.matrixStamp = chain;
    }
    return world_.matrix;
}

glm::mat4 Transform::localToWorldMatrix() const {
    return WorldMatrix();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    const std::uint64_t chain = chainStamp();
    if (world_.inverseStamp != chain) {
        world_.inverse = glm::inverse(WorldMatrix());
        world_.inverseStamp = chain;
    }
    return glm::vec3(world_.inverse * glm::vec4(world, 1.0f));
}

// Applies rotation only, so unlike TransformPoint it ignores position and scale and keeps the
// vector's length.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    if (space == Space::Self) {
        position(position() + rotation() * delta);
    } else {
        position(position() + delta);
    }
}

// Holds one entry, so alternating between two sets of angles works the turn out each time. The
// reference points into that entry and its value changes with the next miss; Rotate takes a copy.
const glm::quat& Transform::TurnOf(const glm::vec3& eulerDegrees) {
    const std::array<std::uint32_t, 3> bits = {std::bit_cast<std::uint32_t>(eulerDegrees.x),
                                               std::bit_cast<std::uint32_t>(eulerDegrees.y),
                                               std::bit_cast<std::uint32_t>(eulerDegrees.z)};
    if (!turn_.filled || turn_.degrees != bits) {
        turn_.degrees = bits;
        turn_.turn = EulerToQuat(eulerDegrees);
        turn_.filled = true;
    }
    return turn_.turn;
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat q = TurnOf(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about world
        // axes. Normalizing keeps rounding errors from building up over many turns.
        localRotation_ = glm::normalize(localRotation_ * q);
        Touch();
    } else {
        rotation(q * rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    // An axis this short has no usable direction, and normalizing a zero one would give NaN.
    if (glm::length(axis) < 1e-12f) return;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * q);
        Touch();
    } else {
        rotation(q * rotation());
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-12f) return;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The object circles the point and turns with it: 90 degrees about +y through the origin takes
    // (0, 0, 2) to (2, 0, 0).
    position(point + q * (position() - point));
    rotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = glm::length(worldUp) < 1e-6f ? glm::vec3(0, 1, 0) : glm::normalize(worldUp);
    // quatLookAtLH needs a direction and an up that are not parallel. For a target straight above
    // with the default up, dir.z is 0, so +z stands in as up.
    if (glm::length(glm::cross(dir, up)) < 1e-5f) {
        // Looking straight along the up vector: any roll will do, keep it stable.
        up = std::fabs(dir.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    }
    rotation(glm::quatLookAtLH(dir, up));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
    LookAt(target.position(), worldUp);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Each step takes the first child of that name not marked for destruction and does not go back: if
// two children are called "a" and only the second holds "b", then "a/b" gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->owner_.name() == part && !c->owner_.destroyRequested()) {
                next = c;
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// An object counts as its own child here, which lets SetParent refuse the object itself as well as
// its descendants.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_.engine().RootIndexOf(owner_);
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the index is the final place: moving A to 2 in A, B, C, D
    // gives B, C, A, D.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Touch();
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // A cycle would leave the walks up parent_ without an end.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("cannot parent \"" + owner_.name() + "\" under its own descendant \"" +
                   newParent->owner_.name() + "\"");
        return;
    }
    // Read before detaching, because the same local values mean another world pose under the new
    // parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (keepWorldPose) {
        position(worldPos);
        rotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis cannot be
        // divided by, so the world value is stored instead.
        localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
    }
    // Needed for the scale written directly above, and for the new parent link when the pose is
    // not kept.
    Touch();
    owner_.engine().OnParentChanged(owner_);
}

}  // namespace sw
