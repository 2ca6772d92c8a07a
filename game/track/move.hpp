#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// An endless road: its own object (the camera rig of a menu backdrop) drives forward
/// while tiles taken from a pool are laid ahead of it, one template after another, never
/// the same template twice in a row. Tiles left behind are switched off by the pool.
class Move : public Component {
  public:
    /// Length of one tile along z, units.
    static constexpr float kTileLength = 50.0f;
    /// The road reaches at least this far ahead of the object, units.
    static constexpr float kReach = 100.0f;
    /// Pooled copies made of each template.
    static constexpr int kCopiesPerTemplate = 2;

    float speed = 0.0f;                  ///< units per second
    std::vector<Ref<GameObject>> Tiles;  ///< tile templates; at least two

    void OnStart() override;
    void OnUpdate() override;

    /// z where the next tile goes.
    float zPos() const { return zPos_; }
    /// Index in `Tiles` of the template placed last.
    int prevRand() const { return prevRand_; }

  private:
    bool PlaceNext();
    int LiveTemplates() const;

    glm::vec3 forward_{0.0f, 0.0f, 1.0f};
    float zPos_ = 0.0f;
    int starTiles_ = 2;
    int prevRand_ = 0;
    int num_ = 0;
    bool broken_ = false;
};

}  // namespace sw::game
