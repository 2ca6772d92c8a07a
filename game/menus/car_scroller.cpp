/*
 * Runs a row of display cars: a slide moves every car sideways over several frames while only the
 * leaving and the arriving car are visible, and the current car spins in the late update. Slides
 * begin from the mm flag or from MoveCar, and both set the direction SS and the start flag before
 * launching the Move routine. Move clears start on both of its exits, which is what allows the
 * next slide.
 */
#include "game/menus/car_scroller.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"

namespace sw::game {
namespace {

constexpr glm::vec3 kSideOn{0.0f, 90.0f, 0.0f};
constexpr glm::vec3 kFacingRow{0.0f, 180.0f, 0.0f};

}  // namespace

SW_REGISTER_COMPONENT(CarScroller) {
    t.Field("cars", &CarScroller::cars)
        .Field("cameraMain", &CarScroller::cameraMain)
        .Field("timeTaken", &CarScroller::timeTaken)
        .Field("lenghtOfMovement", &CarScroller::lenghtOfMovement)
        .Field("CarSelfRotationSpeed", &CarScroller::CarSelfRotationSpeed)
        .Field("mm", &CarScroller::mm)
        .Field("currentcar", &CarScroller::currentcar);
}

GameObject* CarScroller::CarAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= cars.size()) return nullptr;
    return cars[static_cast<std::size_t>(index)].Get();
}

void CarScroller::OnStart() {
    Record(lenghtOfMovement);
}

void CarScroller::Record(float value) {
    // Sizing both lists afresh on every recording keeps their indices in step with cars, even
    // where an entry is empty.
    startPos.assign(cars.size() + 1, glm::vec3(0.0f));
    endPos.assign(cars.size() + 1, glm::vec3(0.0f));
    for (std::size_t i = 0; i < cars.size(); ++i) {
        GameObject* car = cars[i].Get();
        if (!car) continue;
        car->transform().localEulerAngles(kSideOn);
        startPos[i] = car->transform().localPosition();
        endPos[i] = startPos[i] + glm::vec3(value, 0.0f, 0.0f);
    }
}

void CarScroller::OnUpdate() {
    // A request made during a slide is not lost: mm stays set and is taken up once start clears.
    if (!mm || start || !ValidCurrent()) return;
    SS = lenghtOfMovement < 0.0f ? -1 : 1;
    mm = false;
    start = true;
    StartRoutine(Move(lenghtOfMovement));
}

void CarScroller::MoveCar(int value) {
    // Cleared before the early return, so the spin resumes even when no slide can begin.
    permissionFromCarRotaionScript = false;
    if (start || !ValidCurrent()) return;
    SS = value < 0 ? -1 : 1;
    start = true;
    StartRoutine(Move(static_cast<float>(value)));
}

Routine CarScroller::Move(float value) {
    if (!CarAt(currentcar + SS)) {
        // Nothing beyond the end of the row: the stand stays ready for the next slide.
        start = false;
        co_return;
    }
    if (GameObject* camera = cameraMain.Get()) camera->transform().eulerAngles(kFacingRow);
    reset = true;
    Record(value);
    reset = false;
    deltatime = static_cast<float>(clock().deltaTime());
    time = 0.0f;
    while (time < timeTaken) {
        time += deltatime;
        // Halfway through a slide of 6, a car that began at x = 2 stands at 5. The cap at 1 makes
        // the last step land exactly on endPos.
        ll = timeTaken > 0.0f ? std::min(time / timeTaken, 1.0f) : 1.0f;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            if (GameObject* car = cars[i].Get()) {
                car->transform().localPosition(startPos[i] + (endPos[i] - startPos[i]) * ll);
                car->SetActive(false);
            }
        }
        // Every car was just hidden, so these two calls leave only the outgoing and incoming cars
        // visible.
        if (GameObject* shown = CarAt(currentcar)) shown->SetActive(true);
        if (GameObject* next = CarAt(currentcar + SS)) next->SetActive(true);
        co_await NextFrame();
    }
    start = false;
    const int previous = currentcar;
    // The index moves only after the loop, because the loop finds both visible cars from the old
    // value.
    currentcar += SS;
    if (GameObject* old = CarAt(previous)) old->SetActive(false);
}

void CarScroller::OnLateUpdate() {
    if (reset || permissionFromCarRotaionScript) return;
    if (GameObject* car = CarAt(currentcar))
        car->transform().Rotate({0.0f, 1.0f, 0.0f}, CarSelfRotationSpeed, Space::Self);
}

void CarScroller::OnDestroy() {
    cars.clear();
    cameraMain.Reset();
    startPos.clear();
    endPos.clear();
}

}  // namespace sw::game
