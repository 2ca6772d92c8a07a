/*
 * Registers the styled text's fields under the names scene data uses; color and raycastTarget are
 * not declared in StyledText itself but come from its base Graphic, and bind the same way.
 */
#include "platform/ui/styled_text.hpp"

#include "platform/core/component_registry.hpp"

namespace sw {

SW_REGISTER_COMPONENT(StyledText) {
    t.Field("text", &StyledText::text)
        .Field("font", &StyledText::font)
        .Field("fontSize", &StyledText::fontSize)
        .Field("alignment", &StyledText::alignment)
        .Field("richText", &StyledText::richText)
        .Field("color", &StyledText::color)
        .Field("outlineColor", &StyledText::outlineColor)
        .Field("outlineWidth", &StyledText::outlineWidth)
        .Field("raycastTarget", &StyledText::raycastTarget);
}

}  // namespace sw
