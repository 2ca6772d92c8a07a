/*
 * Passes a pressed button to the listeners in the order they were added.
 */
#include "platform/ui/button_presses.hpp"

#include <algorithm>

namespace sw {

int ButtonPresses::Add(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void ButtonPresses::Remove(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void ButtonPresses::Notify(Button& button) {
    // A listener may remove itself.
    const auto listeners = listeners_;
    // A listener removed during this pass is still called; one added waits for the next Notify.
    for (const auto& [id, fn] : listeners) fn(button);
}

}  // namespace sw
