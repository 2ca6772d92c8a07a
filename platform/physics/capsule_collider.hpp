#pragma once

#include "platform/physics/collider.hpp"

namespace sw {

/// A cylinder with hemispherical ends along one of the object's axes.
class CapsuleCollider : public Collider {
  public:
    /// Metres, before scale.
    ShapeField<float> radius = 0.5f;
    /// Length from one end's tip to the other's, metres; never less than twice the radius.
    ShapeField<float> height = 2.0f;
    /// 0 = x, 1 = y, 2 = z.
    ShapeField<int> direction = 1;

    ShapeDesc Shape() const override;
};

}  // namespace sw
