#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
struct VehicleTuning;
}

namespace sw::game {

/// One place on the garage's stand. Its vehicle's model is read and built the first time
/// the place is shown or its figures are asked for: a menu the player only passes through
/// reads the selected vehicle's file, not all of them.
class GarageModel : public Component {
  public:
    int vehicle = 0;  ///< vehicle index, as in GameManager::VehicleTemplateName

    void OnEnable() override;
    void OnDestroy() override;

    /// The model under this place, built on the first call; null when the vehicle has no
    /// template (the place then stays empty, and the log says so once).
    GameObject* Model();
    /// The tuning the model carries; null without a model.
    const VehicleTuning* Tuning();

  private:
    bool tried_ = false;
    Ref<GameObject> model_;
};

}  // namespace sw::game
