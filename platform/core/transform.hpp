#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ref.hpp"

namespace sw {

class GameObject;

enum class Space { Self, World };

/// Pose of a scene object and its place in the hierarchy. Left-handed convention of the
/// game's data: forward = +z, up = +y, right = +x; angles in degrees.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    const std::shared_ptr<LifeToken>& LifeTokenOf() const;

    // Local pose, relative to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    void localPosition(const glm::vec3& p) {
        localPosition_ = p;
        Touch();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void localRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void localScale(const glm::vec3& s) {
        localScale_ = s;
        Touch();
    }
    /// Changes each time the local pose or the parent changes, and never repeats, so a
    /// cache of anything derived from a chain of transforms can tell when to refresh.
    std::uint64_t stamp() const { return stamp_; }
    /// The newest stamp of this transform and its ancestors: it changes whenever this
    /// object's world pose, scale or ancestry may have changed.
    std::uint64_t chainStamp() const {
        std::uint64_t newest = stamp_;
        for (const Transform* p = parent_; p; p = p->parent_) newest = std::max(newest, p->stamp_);
        return newest;
    }
    /// Local Euler angles in degrees (z, then x, then y), each in [0, 360).
    glm::vec3 localEulerAngles() const;
    void localEulerAngles(const glm::vec3& degrees);

    // World pose.
    glm::vec3 position() const;
    void position(const glm::vec3& p);
    glm::quat rotation() const;
    void rotation(const glm::quat& q);
    /// World Euler angles in degrees (z, then x, then y), each in [0, 360).
    glm::vec3 eulerAngles() const;
    void eulerAngles(const glm::vec3& degrees);
    /// Product of the scales up the hierarchy (ignores skew from rotated parents).
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    /// Local-to-world matrix (translation, rotation, scale up the hierarchy).
    glm::mat4 localToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    /// Turns by Euler angles in degrees (z, x, y) about local or world axes.
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    /// Turns by `degrees` about `axis` (local or world).
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    /// Turns about a world axis through a world point.
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    /// Points forward at `target`, with up as close to `worldUp` as it can be.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Re-parents; with `keepWorldPose` the world position, rotation and (approximately)
    /// scale stay as they were.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    /// Child by name, or by a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

  private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    void Touch() { stamp_ = NextStamp(); }
    // Atomic because engines on other threads draw from the same counter: a lost update
    // would hand out a stamp twice, and a cache keyed on it would then miss a change.
    static std::uint64_t NextStamp() {
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    /// The world matrix, kept until the chain's stamp moves on.
    const glm::mat4& WorldMatrix() const;

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t stamp_ = NextStamp();
    // World poses derived from the chain, each valid while chainStamp() still equals the
    // stamp it was made at. Physics and scripts read parented poses many times per step,
    // and rebuilding the matrices up the hierarchy each time was a tenth of a level's run.
    // They hold exactly what the rebuild would give, so cached and fresh reads agree to
    // the bit. Stamps start at 1, so a 0 marks a cache never filled.
    struct WorldCache {
        glm::mat4 matrix{1.0f};
        glm::mat4 inverse{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::uint64_t matrixStamp = 0;
        std::uint64_t inverseStamp = 0;
        std::uint64_t rotationStamp = 0;
    };
    mutable WorldCache world_;
    // A spinning prop turns by the same angles every frame: the last turn's quaternion is
    // kept by the angles' bits, so a repeat gives exactly what working it out gives.
    struct TurnCache {
        std::array<std::uint32_t, 3> degrees{};
        glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
        bool filled = false;
    };
    TurnCache turn_;
    const glm::quat& TurnOf(const glm::vec3& eulerDegrees);
};

/// Quaternion of Euler angles in degrees, applied about z, then x, then y.
glm::quat EulerToQuat(const glm::vec3& degrees);
/// Euler angles in degrees (z, then x, then y) of a rotation, each in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace sw
