/*
 * Keeps a text in which the character at position n tells whether level n has ever been completed.
 * A working copy is shared through StaticVariables and saved to the preference store. The menu
 * component creates the stored text on the first run and can mark finished levels on the selection
 * screen. MarkCompleted is static, so a gameplay scene can record a level without this component;
 * it first makes sure the working copy is long enough.
 */
#include "game/play/level_complettion.hpp"

#include "game/menus/level_selection_handler.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

LevelComplettion* LevelComplettion::_instance = nullptr;
const std::string LevelComplettion::kLevelsStampKey = "LevelsStamp";
const std::string LevelComplettion::kFirstTimeOpeningKey = "FirstTimeOpening";

SW_REGISTER_COMPONENT(LevelComplettion) {
    t.Field("LevelCompletedText", &LevelComplettion::LevelCompletedText);
}

std::string LevelComplettion::DefaultStamp() {
    // The lead character shifts the levels by one, so level n sits at index n with no subtraction.
    return "9" + std::string(kStampLength - 1, '0');
}

std::string LevelComplettion::StoredStamp() {
    return StaticVariables::Store().GetString(kLevelsStampKey, DefaultStamp());
}

void LevelComplettion::OnCreate() {
    // The first instance stays registered and a later duplicate removes itself. OnDestroy compares
    // the pointer for the same reason: a duplicate going away must not unregister the first.
    if (_instance && _instance != this) {
        engine().Destroy(this);
        return;
    }
    _instance = this;
}

void LevelComplettion::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    LevelCompletedText.Reset();
}

void LevelComplettion::OnStart() {
    PrefStore& store = StaticVariables::Store();
    if (store.GetInt(kFirstTimeOpeningKey, 0) == 0) {
        // Loads the working copy that the next line saves, so the order matters. A stamp already
        // in the store is read and written back unchanged.
        enablesFunction();
        store.SetString(kLevelsStampKey, StaticVariables::_levelsString);
        store.SetInt(kFirstTimeOpeningKey, 1);
    }
    if (Text* text = LevelCompletedText.Get()) {
        text->text = "LEVEL " + std::to_string(StaticVariables::_iCompletedLevels()) + " / 50";
    }
}

void LevelComplettion::enablesFunction() {
    // Happens before the check for the selection screen, so the working copy is refreshed even
    // when there are no buttons to mark.
    StaticVariables::_levelsString = StoredStamp();
    LevelSelectionHandler* levels = LevelSelectionHandler::Instance;
    if (!levels) return;
    const std::string& stamp = StaticVariables::_levelsString;
    for (std::size_t p = 1; p < stamp.size(); ++p) {
        if (stamp[p] != '1') continue;
        // Screen lists start at zero: a "1" at position 20 marks entry 19. Each list is checked
        // separately because their lengths may differ.
        const std::size_t i = p - 1;
        if (i < levels->LevelImages.size()) {
            if (Image* picture = levels->LevelImages[i].Get())
                picture->sprite = levels->LevelCompletedSprite;
        }
        if (i < levels->Rewards.size()) {
            if (Text* reward = levels->Rewards[i].Get())
                reward->color = levels->LevelCompletedTextColor;
        }
        if (i < levels->ListOfLevels.size()) {
            GameObject* button = levels->ListOfLevels[i].Get();
            // The second child is hidden just on buttons with exactly two children, which also
            // guarantees that GetChild(1) exists.
            if (button && button->transform().childCount() == 2)
                button->transform().GetChild(1)->gameObject().SetActive(false);
        }
    }
}

void LevelComplettion::EnsureLevelsString() {
    std::string& stamp = StaticVariables::_levelsString;
    if (stamp.size() < kStampLength) stamp = StoredStamp();
    // Restores the lead before padding, so the zeros that follow land on level positions. A stored
    // "91" becomes "91" plus 49 zeros, keeping level 1 completed.
    if (stamp.empty()) stamp = "9";
    if (stamp.size() < kStampLength) stamp.resize(kStampLength, '0');
}

bool LevelComplettion::MarkCompleted(int n) {
    EnsureLevelsString();
    std::string& stamp = StaticVariables::_levelsString;
    // Rejecting n below 1 protects the lead character at index 0.
    if (n < 1 || static_cast<std::size_t>(n) >= stamp.size()) return false;
    const auto at = static_cast<std::size_t>(n);
    // Read before the character is overwritten; a replayed level is saved again but does not raise
    // the completed count.
    const bool first = stamp[at] == '0';
    if (first) StaticVariables::_iCompletedLevels(StaticVariables::_iCompletedLevels() + 1);
    stamp[at] = '1';
    StaticVariables::Store().SetString(kLevelsStampKey, stamp);
    return first;
}

}  // namespace sw::game
