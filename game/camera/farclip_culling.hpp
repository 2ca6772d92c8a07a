#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace sw::game {

/// On a camera: shorter view distances for some layers, so small scenery drops out of view
/// long before the far plane. Set once, when the scene starts.
class FarclipCulling : public Component {
  public:
    static constexpr int kLayerCount = 32;

    /// Layer numbers, 0..31.
    std::vector<int> layers;
    /// Metres, one for each entry of `layers`; 0 leaves the layer at the far plane.
    std::vector<int> layerDistance;

    void OnStart() override;

  private:
    /// The 32 per-layer distances the settings give; empty, with the faults in `errors`
    /// (one line each, naming the object, the field and the value), when they do not fit.
    std::vector<float> Table(std::vector<std::string>& errors) const;
};

}  // namespace sw::game
