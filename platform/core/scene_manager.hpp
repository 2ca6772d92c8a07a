#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sw {

class Engine;

/// Builds a scene's objects into the engine.
using SceneBuilder = std::function<void(Engine&)>;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    SceneBuilder builder;
};

/// A background scene load: progress runs to 0.9 while the target is prepared and stays
/// there while `allowSceneActivation` is false; opening the gate switches next frame.
class AsyncOperation {
  public:
    /// 0..1; 0.9 once ready, 1 when the scene has replaced the old one.
    double progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    double progress_ = 0.0;
    bool done_ = false;
    int framesPrepared_ = 0;
};

/// Registered scenes and the pending load. The engine asks it at the start of each frame
/// whether to switch.
class SceneManager {
  public:
    /// Frames a background load takes to become ready.
    static constexpr int kPrepareFrames = 4;

    /// Adds a scene to the build list; `buildIndex` must be unique, as must `name`. Allowed at
    /// any time, a pending load included.
    void Register(const std::string& name, int buildIndex, SceneBuilder builder);
    const SceneInfo* Find(const std::string& name) const;
    const SceneInfo* Find(int buildIndex) const;
    const std::vector<SceneInfo>& scenes() const { return scenes_; }
    int sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }

    /// Replaces the current scene at the start of the next frame. A later request in the
    /// same frame wins. Unknown names are logged and ignored.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    /// Starts preparing `name` in the background; null for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneBuildIndex() const { return activeIndex_; }

    /// Called with the scene's name and build index after each load.
    int AddLoadedListener(std::function<void(const std::string&, int)> listener);
    void RemoveLoadedListener(int id);

    // Driven by the engine at the start of a frame: the scene to switch to now, if any (a
    // copy, so a builder may register more scenes while it runs).
    std::optional<SceneInfo> TakeDueSwitch();
    void MarkLoaded(const SceneInfo& scene);
    void NotifyLoaded(const SceneInfo& scene);
    bool switchPending() const { return pending_ >= 0; }

  private:
    void Request(const SceneInfo* scene, std::shared_ptr<AsyncOperation> op);

    std::vector<SceneInfo> scenes_;
    // The pending scene by build index: registering reorders scenes_.
    int pending_ = -1;
    std::shared_ptr<AsyncOperation> pendingOp_;
    std::shared_ptr<AsyncOperation> switchingOp_;
    std::string activeName_;
    int activeIndex_ = -1;
    std::vector<std::pair<int, std::function<void(const std::string&, int)>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace sw
