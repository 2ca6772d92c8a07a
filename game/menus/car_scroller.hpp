#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// The garage's display stand: spins the shown vehicle about its vertical axis, and can
/// slide the whole row of vehicles sideways to bring the neighbour into view. Positions
/// are the cars' local ones, so the row rides along with whatever carries the stand.
class CarScroller : public Component {
  public:
    std::vector<Ref<GameObject>> cars;  ///< the display objects, in vehicle order
    Ref<GameObject> cameraMain;         ///< turned to face the row when a slide starts
    float timeTaken = 0.5f;             ///< seconds a slide lasts
    float lenghtOfMovement = 6.0f;      ///< x distance of the automatic slide, metres
    float CarSelfRotationSpeed = 0.5f;  ///< degrees per frame
    bool mm = false;                    ///< asks for one automatic slide
    bool start = false;                 ///< a slide is running
    int currentcar = 0;
    bool reset = false;  ///< positions are being recorded; no spin meanwhile
    /// Set while a finger turns the stand; the stand's own spin waits until it clears.
    bool permissionFromCarRotaionScript = false;
    std::vector<glm::vec3> startPos;
    std::vector<glm::vec3> endPos;
    int SS = 1;  ///< slide direction, +1 or −1
    float deltatime = 0.0f;
    float ll = 0.0f;
    float time = 0.0f;  ///< seconds of the running slide so far

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    /// Slides the row by `value` metres along x (negative: towards the next car on the
    /// left) when no slide runs; also lets the spin resume.
    void MoveCar(int value);
    /// The timed slide by `value` metres.
    Routine Move(float value);

  private:
    GameObject* CarAt(int index) const;
    bool ValidCurrent() const { return CarAt(currentcar) != nullptr; }
    void Record(float value);
};

}  // namespace sw::game
