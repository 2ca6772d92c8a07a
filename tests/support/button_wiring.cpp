/*
 * Walks a scene's buttons and asks the message registry whether each click call would find a
 * receiver, without clicking anything. Failures carry the button's path through SCOPED_TRACE.
 */
#include "tests/support/button_wiring.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/button.hpp"

namespace sw::test {

int ExpectEveryButtonWired(Engine& engine, const std::string& skip) {
    int buttons = 0;
    for (Button* button : engine.FindObjectsOfType<Button>(true)) {
        if (!skip.empty() && button->gameObject().name() == skip) continue;
        SCOPED_TRACE(Engine::PathOf(button->gameObject()));
        ++buttons;
        EXPECT_FALSE(button->onClick.empty());
        for (const UiCall& call : button->onClick) {
            if (!call.target) {
                ADD_FAILURE() << call.method << ": no target";
                continue;
            }
            // An empty argument is looked up as a default MessageArg, not as an empty string, so
            // the receiver is matched as a call without argument.
            const MessageArg arg = call.argument.empty() ? MessageArg{} : MessageArg{call.argument};
            EXPECT_TRUE(MessageRegistry::Global().HasReceiver(*call.target, call.method, arg))
                << call.method;
        }
    }
    return buttons;
}

}  // namespace sw::test
