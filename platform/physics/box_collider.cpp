/*
 * Describes the box by its edge lengths alone, leaving center out of the shape, and registers its
 * fields with limits on center and size.
 */
#include "platform/physics/box_collider.hpp"

#include "platform/core/component_registry.hpp"

namespace sw {

ShapeDesc BoxCollider::Shape() const {
    return ShapeDesc{.kind = ShapeDesc::Kind::Box, .size = size};
}

SW_REGISTER_COMPONENT(BoxCollider) {
    t.Field("isTrigger", &BoxCollider::isTrigger)
        .Field("center", &BoxCollider::center, FieldLimits::Coordinate())
        .Field("size", &BoxCollider::size, FieldLimits::Length());
}

}  // namespace sw
