#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"

namespace sw::test {

/// A shared journal of hook calls: "name:Hook" entries in the order they happened.
struct Journal {
    std::vector<std::string> entries;
    void Add(const std::string& e) { entries.push_back(e); }
    /// Entries that start with `prefix`.
    std::vector<std::string> With(const std::string& prefix) const;
    /// Index of the first entry equal to `e`, or -1.
    int IndexOf(const std::string& e) const;
    void Clear() { entries.clear(); }
};

/// Records every lifecycle hook it receives into a journal, tagged with `label`.
class Recorder : public Component {
  public:
    Journal* journal = nullptr;
    std::string label = "r";
    bool recordFrameHooks = true;

    void OnCreate() override { Log("OnCreate"); }
    void OnEnable() override { Log("OnEnable"); }
    void OnStart() override { Log("OnStart"); }
    void OnPhysicsStep() override {
        if (recordFrameHooks) Log("OnPhysicsStep");
    }
    void OnUpdate() override {
        if (recordFrameHooks) Log("OnUpdate");
    }
    void OnLateUpdate() override {
        if (recordFrameHooks) Log("OnLateUpdate");
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

  private:
    void Log(const char* hook) {
        if (journal) journal->Add(label + ":" + hook);
    }
};

/// Makes an object with a recorder on it.
Recorder* AddRecorder(Engine& engine, Journal& journal, const std::string& label,
                      Transform* parent = nullptr);

}  // namespace sw::test
