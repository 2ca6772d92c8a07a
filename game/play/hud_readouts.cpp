/*
 * Turns the state of the running level into the text and the progress bar the driver sees. Each
 * frame the clock is advanced first, then the speed is read from the current car, and last the
 * car's position is projected onto the level's route. Every stage needs what the one before it
 * checked, so a missing manager, car or route ends the update early and the later readouts keep
 * what they last showed.
 */
#include "game/play/hud_readouts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/bot/level_route.hpp"
#include "game/play/game_manager.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_focus.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw::game {
namespace {

constexpr int kLevelsPerWorld = 10;

// A reference left unset in the scene is skipped, which is what makes each readout optional.
void SetText(const Ref<Text>& ref, const std::string& value) {
    if (Text* text = ref.Get(); text && text->text != value) text->text = value;
}

}  // namespace

std::string HudReadouts::LevelLabel(int level) {
    // Levels count from 1, so one is taken off before dividing: level 10 gives 9 / 10 + 1 = 1,
    // level 11 gives 2. Numbers below 1 count as world 1.
    const int world = (std::max(level, 1) - 1) / kLevelsPerWorld + 1;
    return "LEVEL " + std::to_string(level) + " \u00B7 WORLD " + std::to_string(world);
}

std::string HudReadouts::TimeLabel(double seconds) {
    // Rounding to whole tenths comes before the split, so 59.96 s becomes 600 tenths and reads
    // "1:00.0", never "0:60.0". 65.3 s is 653 tenths: 1 minute, 5 seconds, 3 tenths.
    const long tenths = std::lround(std::max(seconds, 0.0) * 10.0);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, (tenths / 10) % 60,
                  tenths % 10);
    return text;
}

void HudReadouts::OnStart() {
    SetText(levelText, LevelLabel(StaticVariables::_iSelectedLevel()));
    SetText(timeText, TimeLabel(0.0));
    if (Image* fill = progressFill.Get()) fill->SetFillAmount(0.0f);
}

void HudReadouts::OnUpdate() {
    const GameManager* manager = GameManager::Instance;
    if (!manager) return;
    GameObject* car = manager->CurrentVehile.Get();
    // The clock runs while the level is driven: not while the first-play help or another
    // page holds the car, not after the finish or a fall, and with the game clock standing
    // still while paused.
    if (!focus_) focus_ = engine().Service<UiFocus>();
    const bool held = focus_ && focus_->modalOpen();
    if (manager->CurrentGameState == GameManager::GameState::GamePlay && !held)
        elapsed_ += clock().deltaTime();
    const int tenths = static_cast<int>(std::lround(elapsed_ * 10.0));
    // The text is rebuilt only when the visible tenth changes, not every frame.
    if (tenths != shownTenths_) {
        shownTenths_ = tenths;
        SetText(timeText, TimeLabel(elapsed_));
    }
    if (!car) return;
    // A respawned or swapped car needs a fresh controller lookup; a car without one is asked again
    // each frame.
    if (car != controllerCar_.Get() || !controller_) {
        controllerCar_.Reset(car);
        controller_.Reset(car->GetComponent<VehicleController>());
    }
    if (const VehicleController* controller = controller_.Get()) {
        // Metres per second to km/h, without sign, so reversing at 5 reads 18.
        const int kmh = static_cast<int>(std::lround(std::abs(controller->ForwardSpeed()) * 3.6f));
        if (kmh != shownKmh_) {
            shownKmh_ = kmh;
            SetText(speedText, std::to_string(kmh) + " KM/H");
        }
    }
    GameObject* level = manager->CurrentLevelObj.Get();
    // Looked up once per level, not walked for every frame.
    if (level && level != routeLevel_.Get()) {
        routeLevel_.Reset(level);
        route_.Reset(level->GetComponentInChildren<LevelRoute>());
    }
    const LevelRoute* route = route_.Get();
    // A zero length would be divided by below.
    if (!route || route->Length() <= 0.0f) return;
    const glm::vec3 here = route->transform().InverseTransformPoint(car->transform().position());
    const float along = route->Project(here, segment_, segment_);
    // At 240 of 600 the bar stands at 0.4, and rolling back to 200 leaves it there.
    progress_ = std::max(progress_, std::clamp(along / route->Length(), 0.0f, 1.0f));
    if (Image* fill = progressFill.Get()) fill->SetFillAmount(progress_);
}

SW_REGISTER_COMPONENT(HudReadouts) {
    t.Field("speedText", &HudReadouts::speedText)
        .Field("timeText", &HudReadouts::timeText)
        .Field("levelText", &HudReadouts::levelText)
        .Field("progressFill", &HudReadouts::progressFill);
}

}  // namespace sw::game
