#pragma once

#include "game/menus/menu_ui_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/quality_settings.hpp"

namespace sw::bench {

/// Puts the game at graphics quality `level` as its settings page does. The saved choice
/// matters as much as the level in force: the menu applies the saved one whenever it opens,
/// on the way into a level too, and would otherwise run every bench at the default.
inline void UseQuality(Engine& engine, int level) {
    engine.prefs().SetString(game::MenuUIManager::kGraphicsKey,
                             QualitySettings::Describe(level).name);
    QualitySettings::For(engine).SetQualityLevel(level);
}

/// The quality the bench asked for is the one the frame was drawn at.
inline bool AtQuality(Engine& engine, int level) {
    return QualitySettings::For(engine).GetQualityLevel() == QualitySettings::Describe(level).level;
}

}  // namespace sw::bench
