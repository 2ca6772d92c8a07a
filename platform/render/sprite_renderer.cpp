/*
 * Registers the picture name, tint and sorting order as named fields, with no limits given here.
 */
#include "platform/render/sprite_renderer.hpp"

#include "platform/core/component_registry.hpp"

namespace sw {

SW_REGISTER_COMPONENT(SpriteRenderer) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace sw
