#pragma once

#include <memory>

#include "platform/core/component.hpp"

namespace sw {
class Material;
}

namespace sw::game {

/// Keeps the scene's sky to the one of the selected level: `sb1` for levels up to 50,
/// `sb2` above. Checked every frame, so a level chosen while the scene runs shows at once.
class SkyBoxDynamic : public Component {
  public:
    /// Levels above this one show the second sky.
    static constexpr int kLastFirstSkyLevel = 50;

    std::shared_ptr<Material> sb1;
    std::shared_ptr<Material> sb2;

    void OnStart() override;
    void OnUpdate() override;

  private:
    void Apply();
};

}  // namespace sw::game
