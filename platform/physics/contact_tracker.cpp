#include "platform/physics/contact_tracker.hpp"

namespace sw::physics_detail {

void ContactTracker::Touch(const PairKey& key, const PairContact& contact) {
    touched_.emplace(key, contact);
    atEnd_.insert(key);
}

void ContactTracker::Cross(const PairKey& key, const PairContact& contact) {
    touched_.emplace(key, contact);
}

std::vector<PairEvent> ContactTracker::EndStep() {
    std::vector<PairEvent> events;
    std::map<PairKey, bool> next;
    // Both maps are ordered by pair: one merged walk gives the events in pair order.
    auto was = current_.begin();
    auto seen = touched_.begin();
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
                 seen->second});
        }
        if (atEnd_.count(key)) {
            next.emplace_hint(next.end(), key, trigger);
            if (!entered && !trigger) events.push_back({PairEvent::Kind::CollisionStay, key, {}});
        } else {
            events.push_back(
                {trigger ? PairEvent::Kind::TriggerExit : PairEvent::Kind::CollisionExit,
                 key,
                 {.trigger = trigger}});
        }
        if (fromWas) ++was;
        if (fromSeen) ++seen;
    }
    current_ = std::move(next);
    touched_.clear();
    atEnd_.clear();
    return events;
}

std::vector<std::pair<PairKey, bool>> ContactTracker::Drop(std::uint32_t id) {
    std::vector<std::pair<PairKey, bool>> dropped;
    for (auto it = current_.begin(); it != current_.end();) {
        if (it->first.a == id || it->first.b == id) {
            dropped.emplace_back(it->first, it->second);
            it = current_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(touched_, [id](const auto& e) { return e.first.a == id || e.first.b == id; });
    std::erase_if(atEnd_, [id](const PairKey& k) { return k.a == id || k.b == id; });
    return dropped;
}

}  // namespace sw::physics_detail
