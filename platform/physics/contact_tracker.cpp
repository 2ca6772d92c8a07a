/*
 * Compares the pairs touching in this step with those in contact after the last one and turns the
 * difference into events. Touch, Hold, Rest and Cross only collect pairs while the step runs;
 * EndStep merges them with current_, which it then replaces. Frozen pairs lie outside that walk
 * but still count as touching. touched_, current_ and frozen_ must stay sorted by key, since the
 * lookups are binary searches and the merges depend on it.
 */
#include "platform/physics/contact_tracker.hpp"

#include <algorithm>

namespace sw::physics_detail {
namespace {

template <class Entries>
auto FindKey(Entries& entries, const PairKey& key) {
    return std::lower_bound(entries.begin(), entries.end(), key,
                            [](const auto& entry, const PairKey& k) { return entry.first < k; });
}

}  // namespace

void ContactTracker::Touch(const PairKey& key, const PairContact& contact) {
    Cross(key, contact);
    atEnd_.push_back(key);
}

void ContactTracker::Cross(const PairKey& key, const PairContact& contact) {
    auto at = FindKey(touched_, key);
    // The first contact of a step wins: a pair touching in substeps 1 and 3 keeps the points and
    // velocity from 1.
    if (at == touched_.end() || at->first != key) touched_.insert(at, {key, contact});
}

bool ContactTracker::TouchedThisStep(const PairKey& key) const {
    auto at = FindKey(touched_, key);
    return at != touched_.end() && at->first == key;
}

bool ContactTracker::IsTouching(const PairKey& key) const {
    auto at = FindKey(current_, key);
    if (at != current_.end() && at->first == key) return true;
    return std::binary_search(frozen_.begin(), frozen_.end(), key);
}

namespace {

bool Involves(const PairKey& key, const std::vector<std::uint32_t>& colliders) {
    return std::binary_search(colliders.begin(), colliders.end(), key.a) ||
           std::binary_search(colliders.begin(), colliders.end(), key.b);
}

}  // namespace

void ContactTracker::Freeze(const std::vector<std::uint32_t>& colliders) {
    const std::size_t before = frozen_.size();
    std::erase_if(current_, [&](const std::pair<PairKey, bool>& entry) {
        // Trigger pairs stay in the walk, which is why Thaw can give back each key with a false
        // trigger flag.
        if (entry.second || !Involves(entry.first, colliders)) return false;
        frozen_.push_back(entry.first);
        return true;
    });
    if (frozen_.size() == before) return;
    // The old part and the newly appended tail are each in key order, as inplace_merge requires.
    std::inplace_merge(frozen_.begin(), frozen_.begin() + static_cast<std::ptrdiff_t>(before),
                       frozen_.end());
    frozen_.erase(std::unique(frozen_.begin(), frozen_.end()), frozen_.end());
}

void ContactTracker::Thaw(const std::vector<std::uint32_t>& colliders) {
    // Merges the thawed keys into current_ without a sort: with (1,2) and (3,4) current and (2,5)
    // thawed, merged_ becomes (1,2), (2,5), (3,4).
    merged_.clear();
    bool any = false;
    auto was = current_.cbegin();
    for (const PairKey& key : frozen_) {
        if (!Involves(key, colliders)) continue;
        any = true;
        while (was != current_.cend() && was->first < key) merged_.push_back(*was++);
        // A key in both lists keeps its current_ entry, copied later by the loop or the tail
        // insert, so it does not appear twice.
        if (was != current_.cend() && was->first == key) continue;
        merged_.emplace_back(key, false);
    }
    if (!any) return;
    merged_.insert(merged_.end(), was, current_.cend());
    current_.swap(merged_);
    std::erase_if(frozen_, [&](const PairKey& key) { return Involves(key, colliders); });
}

std::vector<PairEvent> ContactTracker::EndStep() {
    std::vector<PairEvent> events;
    std::sort(atEnd_.begin(), atEnd_.end());
    atEnd_.erase(std::unique(atEnd_.begin(), atEnd_.end()), atEnd_.end());
    // Debris asleep on the ground rests in the same pairs, given in the same order, step
    // after step: sorted once while they stay the same.
    if (resting_ != restingGiven_) {
        // The order as given is saved before sorting, because the next step's list is compared
        // with it unsorted.
        restingGiven_ = resting_;
        std::sort(resting_.begin(), resting_.end());
        restingSorted_ = resting_;
    }
    const std::vector<PairKey>& resting = restingSorted_;
    auto ends = atEnd_.cbegin();
    auto rests = resting.cbegin();
    next_.clear();
    // Both lists are ordered by pair: one merged walk gives the events in pair order.
    auto was = current_.begin();
    auto seen = touched_.begin();
    // For example, with (1,2) solid in current_ and only (1,3) touched and still touching at the
    // end, the walk gives an exit for (1,2), then an enter for (1,3).
    while (was != current_.end() || seen != touched_.end()) {
        bool fromWas = was != current_.end(), fromSeen = seen != touched_.end();
        if (fromWas && fromSeen) {
            if (was->first < seen->first)
                fromSeen = false;
            else if (seen->first < was->first)
                fromWas = false;
        }
        const PairKey key = fromWas ? was->first : seen->first;
        const bool trigger = fromSeen ? seen->second.trigger : was->second;
        const bool entered = fromSeen && !fromWas;
        if (entered) {
            events.push_back(
                {trigger ? PairEvent::Kind::TriggerEnter : PairEvent::Kind::CollisionEnter, key,
                 std::move(seen->second)});
        }
        // Keys come in order: the two sorted lists are walked alongside.
        while (ends != atEnd_.cend() && *ends < key) ++ends;
        while (rests != resting.cend() && *rests < key) ++rests;
        if (ends != atEnd_.cend() && *ends == key) {
            next_.emplace_back(key, trigger);
            if (!entered && !trigger) events.push_back({PairEvent::Kind::CollisionStay, key, {}});
        } else if (fromWas && rests != resting.cend() && *rests == key) {
            next_.emplace_back(key, trigger);
        } else {
            // A pair that entered but is gone by the end, such as one from Cross, gets its exit
            // right after its enter in the same step.
            events.push_back(
                {trigger ? PairEvent::Kind::TriggerExit : PairEvent::Kind::CollisionExit,
                 key,
                 {.trigger = trigger}});
        }
        if (fromWas) ++was;
        if (fromSeen) ++seen;
    }
    // next_ was filled in key order, so current_ stays sorted; swapping keeps both buffers for
    // reuse.
    current_.swap(next_);
    touched_.clear();
    atEnd_.clear();
    resting_.clear();
    return events;
}

std::vector<std::pair<PairKey, bool>> ContactTracker::Drop(std::uint32_t id) {
    std::vector<std::pair<PairKey, bool>> dropped;
    for (const auto& [key, trigger] : current_) {
        if (key.a == id || key.b == id) dropped.emplace_back(key, trigger);
    }
    std::erase_if(current_, [id](const auto& e) { return e.first.a == id || e.first.b == id; });
    std::erase_if(touched_, [id](const auto& e) { return e.first.a == id || e.first.b == id; });
    std::erase_if(atEnd_, [id](const PairKey& k) { return k.a == id || k.b == id; });
    std::erase_if(resting_, [id](const PairKey& k) { return k.a == id || k.b == id; });
    for (const PairKey& k : frozen_) {
        // Only solid pairs are ever frozen, hence the false.
        if (k.a == id || k.b == id) dropped.emplace_back(k, false);
    }
    std::erase_if(frozen_, [id](const PairKey& k) { return k.a == id || k.b == id; });
    std::sort(dropped.begin(), dropped.end());
    // Both caches go together: a stale sorted list beside an empty given list would look valid in
    // a step where nothing rests.
    restingGiven_.clear();
    restingSorted_.clear();
    return dropped;
}

}  // namespace sw::physics_detail
