#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Image;
class UiFocus;
class VehicleController;
class Text;
}  // namespace sw

namespace sw::game {

class LevelRoute;

/// The driver's readouts on the HUD, refreshed every frame from the level being played:
/// the speed, the time driven so far, how far along the route the car has come, and which
/// level of which world this is. Each readout is optional scene data.
class HudReadouts : public Component {
  public:
    Ref<Text> speedText;      ///< "87 KM/H"
    Ref<Text> timeText;       ///< "1:05.3": time driven, standing still while a page is up
    Ref<Text> levelText;      ///< "LEVEL 12 · WORLD 2"
    Ref<Image> progressFill;  ///< a filled image: the share of the route behind the car

    void OnStart() override;
    void OnUpdate() override;

    /// Seconds of play counted so far.
    double elapsed() const { return elapsed_; }
    /// Share of the route behind the car, 0..1; never goes back (a car that rolls back
    /// or falls has still come this far).
    float progress() const { return progress_; }

    /// "LEVEL n · WORLD w" for a global level number.
    static std::string LevelLabel(int level);
    /// Minutes, seconds and tenths: "0:07.4", "12:30.0".
    static std::string TimeLabel(double seconds);

  private:
    double elapsed_ = 0.0;
    float progress_ = 0.0f;
    Ref<GameObject> routeLevel_;  // the level the route was looked up in
    Ref<LevelRoute> route_;
    // Asked for every frame: the engine's focus, made once and kept for its life, and the
    // car's controller, looked up again when the car changes.
    const UiFocus* focus_ = nullptr;
    Ref<GameObject> controllerCar_;
    Ref<VehicleController> controller_;
    int segment_ = 0;
    int shownKmh_ = -1;
    int shownTenths_ = -1;
};

}  // namespace sw::game
