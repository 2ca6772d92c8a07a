/*
 * Copies one text to another on each update until a stored preference is set, then hides both
 * texts and its own object. The preference is read afresh in OnUpdate and not written here, so a
 * change made elsewhere is picked up by the next update.
 */
#include "game/menus/special_car.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

SpecialCar* SpecialCar::_instance = nullptr;
const std::string SpecialCar::kDisableNewCarKey = "DisableNewCar";

SW_REGISTER_COMPONENT(SpecialCar) {
    t.Field("_text", &SpecialCar::_text).Field("_text2", &SpecialCar::_text2);
}

void SpecialCar::OnCreate() {
    if (_instance && _instance != this) {
        engine().Destroy(this);
        return;
    }
    _instance = this;
}

void SpecialCar::OnUpdate() {
    if (engine().prefs().GetInt(kDisableNewCarKey, 0) != 0) {
        gameObject().SetActive(false);
        if (GameObject* source = _text.Get()) source->SetActive(false);
        if (Text* shown = _text2.Get()) shown->gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    const GameObject* source = _text.Get();
    const Text* from = source ? source->GetComponent<Text>() : nullptr;
    // Without a source text the shown one keeps its last content.
    if (!from) return;
    _timeString = from->text;
    if (Text* shown = _text2.Get()) shown->text = _timeString;
}

void SpecialCar::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the copy that stays.
    if (_instance == this) _instance = nullptr;
    _text.Reset();
    _text2.Reset();
}

}  // namespace sw::game
