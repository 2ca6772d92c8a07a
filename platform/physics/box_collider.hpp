#pragma once

#include "platform/physics/collider.hpp"

namespace sw {

/// A box centred on `center`, edges along the object's axes.
class BoxCollider : public Collider {
  public:
    /// Edge lengths in the object's space, metres.
    ShapeField<glm::vec3> size = glm::vec3(1.0f);

    ShapeDesc Shape() const override;
};

}  // namespace sw
