/*
 * Keeps the scenes sorted by build index and carries at most one pending load from request to
 * completion. The load calls look the scene up and store its index through Request; TakeDueSwitch,
 * polled each frame, hands the scene out once it is due. MarkLoaded then completes the operation
 * that TakeDueSwitch set aside, and NotifyLoaded tells the listeners.
 */
#include "platform/core/scene_manager.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.hpp"

namespace sw {

void SceneManager::Register(const std::string& name, int buildIndex, SceneBuilder builder) {
    if (Find(name) || Find(buildIndex)) {
        throw std::logic_error("scene \"" + name + "\" or build index " +
                               std::to_string(buildIndex) + " registered twice");
    }
    scenes_.push_back(SceneInfo{name, buildIndex, std::move(builder)});
    // Appending and sorting move the elements, so a pointer from an earlier Find must not be kept
    // across a registration.
    std::sort(scenes_.begin(), scenes_.end(),
              [](const SceneInfo& a, const SceneInfo& b) { return a.buildIndex < b.buildIndex; });
}

const SceneInfo* SceneManager::Find(const std::string& name) const {
    for (const auto& s : scenes_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const SceneInfo* SceneManager::Find(int buildIndex) const {
    for (const auto& s : scenes_) {
        if (s.buildIndex == buildIndex) return &s;
    }
    return nullptr;
}

void SceneManager::Request(const SceneInfo* scene, std::shared_ptr<AsyncOperation> op) {
    pending_ = scene->buildIndex;
    // Overwrites any earlier request together with its operation, which from then on no longer
    // advances. A null operation means no preparation, so the next poll switches.
    pendingOp_ = std::move(op);
}

void SceneManager::LoadScene(const std::string& name) {
    const SceneInfo* scene = Find(name);
    if (!scene) {
        Log::Error("scene \"" + name + "\" is not in the build list");
        return;
    }
    Request(scene, nullptr);
}

void SceneManager::LoadScene(int buildIndex) {
    const SceneInfo* scene = Find(buildIndex);
    if (!scene) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    Request(scene, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    const SceneInfo* scene = Find(name);
    if (!scene) {
        Log::Error("scene \"" + name + "\" is not in the build list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    Request(scene, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const SceneInfo* scene = Find(buildIndex);
    if (!scene) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    Request(scene, op);
    return op;
}

std::optional<SceneInfo> SceneManager::TakeDueSwitch() {
    if (pending_ < 0) return std::nullopt;
    if (pendingOp_) {
        AsyncOperation& op = *pendingOp_;
        // With four frames to prepare, successive polls report 0.225, 0.45, 0.675 and 0.9 without
        // switching; the fifth is the first that can hand the scene out, if activation is allowed.
        if (op.framesPrepared_ < kPrepareFrames) {
            ++op.framesPrepared_;
            op.progress_ = 0.9 * op.framesPrepared_ / kPrepareFrames;
            return std::nullopt;
        }
        if (!op.allowSceneActivation) return std::nullopt;
    }
    const SceneInfo* due = Find(pending_);
    // Cleared before the scene is handed out, so a load requested while it is being built stays
    // pending for a later poll.
    pending_ = -1;
    switchingOp_ = std::move(pendingOp_);
    if (!due) return std::nullopt;
    return *due;
}

void SceneManager::MarkLoaded(const SceneInfo& scene) {
    activeName_ = scene.name;
    activeIndex_ = scene.buildIndex;
    // Empty after a plain LoadScene, which has no operation to complete.
    if (switchingOp_) {
        switchingOp_->progress_ = 1.0;
        switchingOp_->done_ = true;
        switchingOp_.reset();
    }
}

void SceneManager::NotifyLoaded(const SceneInfo& scene) {
    // Iterates over a copy, so listeners may add or remove listeners while running; changes take
    // effect from the next load, and one removed mid-round is still called.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn(scene.name, scene.buildIndex);
}

int SceneManager::AddLoadedListener(std::function<void(const std::string&, int)> listener) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveLoadedListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace sw
