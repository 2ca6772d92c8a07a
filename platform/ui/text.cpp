/*
 * Binds the plain text's fields to names for the component registry, including color and
 * raycastTarget inherited from Graphic.
 */
#include "platform/ui/text.hpp"

#include "platform/core/component_registry.hpp"

namespace sw {

SW_REGISTER_COMPONENT(Text) {
    t.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("color", &Text::color)
        .Field("raycastTarget", &Text::raycastTarget);
}

}  // namespace sw
