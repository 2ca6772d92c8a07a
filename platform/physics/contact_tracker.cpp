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
    std::set<PairKey> keys;
    for (const auto& [key, contact] : touched_) keys.insert(key);
    for (const auto& [key, trigger] : current_) keys.insert(key);

    std::map<PairKey, bool> next;
    for (const PairKey& key : keys) {
        const auto was = current_.find(key);
        const auto seen = touched_.find(key);
        const bool trigger = seen != touched_.end() ? seen->second.trigger : was->second;
        const bool entered = was == current_.end() && seen != touched_.end();
        if (entered) {
            events.push_back(
                {trigger ? PairEvent::Kind::TriggerEnter : PairEvent::Kind::CollisionEnter, key,
                 seen->second});
        }
        if (atEnd_.count(key)) {
            next.emplace(key, trigger);
            if (!entered && !trigger) events.push_back({PairEvent::Kind::CollisionStay, key, {}});
        } else {
            events.push_back(
                {trigger ? PairEvent::Kind::TriggerExit : PairEvent::Kind::CollisionExit,
                 key,
                 {.trigger = trigger}});
        }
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
