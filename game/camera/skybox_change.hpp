#pragma once

#include <memory>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Material;
}

namespace sw::game {

/// Sets the scene up for the selected level once, when the scene starts: levels up to 50
/// get the sun switched on, levels above 50 the second sky.
class SkyboxChange : public Component {
  public:
    /// Levels above this one count as the second sky's.
    static constexpr int kLastFirstSkyLevel = 50;

    std::shared_ptr<Material> _sb1;
    std::shared_ptr<Material> _sb2;
    /// The sun light's object.
    Ref<GameObject> _directionLight;

    void OnStart() override;
};

}  // namespace sw::game
