/*
 * Describes the capsule by radius, height and axis, and registers these with the trigger flag and
 * center as named fields.
 */
#include "platform/physics/capsule_collider.hpp"

#include "platform/core/component_registry.hpp"

namespace sw {

ShapeDesc CapsuleCollider::Shape() const {
    // A direction outside 0 to 2 falls back to 1, the y axis, so 3 gives an upright capsule.
    return ShapeDesc{.kind = ShapeDesc::Kind::Capsule,
                     .radius = radius,
                     .height = height,
                     .axis = direction < 0 || direction > 2 ? 1 : direction.get()};
}

SW_REGISTER_COMPONENT(CapsuleCollider) {
    t.Field("isTrigger", &CapsuleCollider::isTrigger)
        .Field("center", &CapsuleCollider::center, FieldLimits::Coordinate())
        .Field("radius", &CapsuleCollider::radius, FieldLimits::Length())
        .Field("height", &CapsuleCollider::height, FieldLimits::Length())
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace sw
