#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sw {

class Button;

/// An engine service that hears every successful button click, whoever made it (a touch,
/// a script, the game): what a recorder of the player's presses listens to. Install it
/// with Engine::SetService; without it clicks cost nothing extra.
class ButtonPresses {
  public:
    using Listener = std::function<void(Button& button)>;

    /// Adds a listener; returns its id.
    int Add(Listener listener);
    void Remove(int id);
    /// Called by Button after a click has run.
    void Notify(Button& button);
    bool empty() const { return listeners_.empty(); }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace sw
