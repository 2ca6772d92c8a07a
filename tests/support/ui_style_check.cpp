#include "tests/support/ui_style_check.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/texture_painter.hpp"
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
        EXPECT_FALSE(image->sprite.empty()) << "drawn as a flat rectangle";
        if (!image->sprite.empty()) {
            EXPECT_GT(TexturePainter::SliceBorder(image->sprite), 0.0f) << image->sprite;
        }
    }
    return buttons;
}

}  // namespace sw::test
