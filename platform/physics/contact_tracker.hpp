#pragma once

#include <glm/glm.hpp>

#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/physics_types.hpp"

namespace sw::physics_detail {

/// Two colliders by physics id, the smaller first, so a pair has one key.
struct PairKey {
    std::uint32_t a = 0, b = 0;
    static PairKey Of(std::uint32_t x, std::uint32_t y) {
        return x < y ? PairKey{x, y} : PairKey{y, x};
    }
    auto operator<=>(const PairKey&) const = default;
};

/// What the world saw of a pair when it first touched within a step.
struct PairContact {
    bool trigger = false;
    /// Normals point from collider b towards collider a.
    std::vector<ContactPoint> points{};
    /// Velocity of b relative to a just before they met, m/s.
    glm::vec3 relativeVelocity{0.0f};
};

struct PairEvent {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
    Kind kind;
    PairKey key;
    PairContact contact;
};

/// Turns the pairs touching during each step into events, once per pair and step: a pair
/// that touched in any substep, or was swept through, has entered; a solid pair that
/// touched at the end of the step before and still does stays; a pair that no longer
/// touches at the end of the step has left.
class ContactTracker {
  public:
    void BeginStep() { touched_.clear(); }
    void BeginSubstep() { atEnd_.clear(); }
    /// The pair touches now (in the current substep).
    void Touch(const PairKey& key, const PairContact& contact);
    /// The pair still touches as it did in the substep before (nothing on it moved).
    void Hold(const PairKey& key) { atEnd_.push_back(key); }
    /// The pair lies still in contact, as it did at the end of the step before, with
    /// nothing on either side awake: it stays in contact and says nothing this step.
    void Rest(const PairKey& key) { resting_.push_back(key); }
    /// The pair met and parted within the step (a fast body swept through a trigger).
    void Cross(const PairKey& key, const PairContact& contact);
    /// True when the pair has been seen touching in this step already.
    bool TouchedThisStep(const PairKey& key) const;
    /// Events of the step in pair order; the step's end state becomes the current one.
    std::vector<PairEvent> EndStep();
    /// Forgets every pair with collider `id`; returns the pairs it was in, with whether
    /// each was a trigger pair.
    std::vector<std::pair<PairKey, bool>> Drop(std::uint32_t id);
    /// Sets aside the solid pairs in contact with any of `colliders` (sorted): they stay in
    /// contact, say nothing and are not walked until thawed. For bodies that sleep where
    /// nothing can reach them without calling them back first.
    void Freeze(const std::vector<std::uint32_t>& colliders);
    /// Brings the pairs frozen with any of `colliders` (sorted) back into the walk.
    void Thaw(const std::vector<std::uint32_t>& colliders);
    /// Pairs in contact after the last step.
    std::size_t currentCount() const { return current_.size() + frozen_.size(); }
    bool IsTouching(const PairKey& key) const;

  private:
    // Sorted vectors rather than maps: a level keeps a few dozen pairs in contact, every
    // one of them looked at every step, and the buffers are reused from step to step
    // instead of allocating a node per pair.
    /// Pairs seen this step, by key, with what was seen first.
    std::vector<std::pair<PairKey, PairContact>> touched_;
    /// Pairs touching in the latest substep; unordered, repeats allowed until EndStep.
    std::vector<PairKey> atEnd_;
    /// Pairs resting through the step; unordered until EndStep.
    std::vector<PairKey> resting_;
    /// The last resting pairs as given and as sorted.
    std::vector<PairKey> restingGiven_, restingSorted_;
    /// Pairs in contact after the last step, by key, with whether each is a trigger pair.
    std::vector<std::pair<PairKey, bool>> current_, next_;
    /// Solid pairs in contact, frozen, by key.
    std::vector<PairKey> frozen_;
    std::vector<std::pair<PairKey, bool>> merged_;
};

}  // namespace sw::physics_detail
