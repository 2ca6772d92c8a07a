#pragma once

#include "platform/physics/collider.hpp"

namespace sw {

/// A ball centred on `center`; scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
  public:
    /// Metres, before scale.
    ShapeField<float> radius = 0.5f;

    ShapeDesc Shape() const override;
};

}  // namespace sw
