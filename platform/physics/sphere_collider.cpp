/*
 * Describes a ball collider by its unscaled radius, leaving scale to BuildShape, and registers its
 * fields with limits on centre and radius.
 */
#include "platform/physics/sphere_collider.hpp"

#include "platform/core/component_registry.hpp"

namespace sw {

ShapeDesc SphereCollider::Shape() const {
    return ShapeDesc{.kind = ShapeDesc::Kind::Sphere, .radius = radius};
}

SW_REGISTER_COMPONENT(SphereCollider) {
    t.Field("isTrigger", &SphereCollider::isTrigger)
        .Field("center", &SphereCollider::center, FieldLimits::Coordinate())
        .Field("radius", &SphereCollider::radius, FieldLimits::Length());
}

}  // namespace sw
