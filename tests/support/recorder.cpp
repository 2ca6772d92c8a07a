/*
 * Searches the journal of hook calls and attaches recorders that write to it.
 */
#include "tests/support/recorder.hpp"

namespace sw::test {

std::vector<std::string> Journal::With(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : entries) {
        // Searching backwards from position 0 can only match at the very start.
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    }
    return out;
}

int Journal::IndexOf(const std::string& e) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == e) return static_cast<int>(i);
    }
    return -1;
}

Recorder* AddRecorder(Engine& engine, Journal& journal, const std::string& label,
                      Transform* parent) {
    GameObject* object = engine.CreateObject(label, parent);
    Engine::Batch batch(engine);  // fields first, hooks after
    // The journal and label are filled in while the batch is alive, so the first hooks are already
    // logged under this label.
    auto* r = object->AddComponent<Recorder>();
    r->journal = &journal;
    r->label = label;
    return r;
}

}  // namespace sw::test
