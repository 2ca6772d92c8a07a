#include "tests/support/ui_style_check.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"

namespace sw::test {

int ExpectEveryButtonStyled(Engine& engine) {
    int buttons = 0;
    for (Button* button : engine.FindObjectsOfType<Button>(true)) {
        SCOPED_TRACE(Engine::PathOf(button->gameObject()));
        ++buttons;
        const Image* image = button->GetComponent<Image>();
        if (!image) {
            ADD_FAILURE() << "no picture";
            continue;
        }
        // A named picture is either a rounded one the renderer slices or a shape of its
        // own (a star, a coin); no name is a plain rectangle.
        EXPECT_FALSE(image->sprite.empty()) << "drawn as a flat rectangle";
    }
    return buttons;
}

}  // namespace sw::test
