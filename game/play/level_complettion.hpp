#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Text;
}

namespace sw::game {

/// The record of which levels have ever been completed: the levels stamp "LevelsStamp",
/// 51 characters, character 0 the lead "9" and character n "1" once level n has been
/// completed. Lives in the menu scene, where it creates the stamp on the very first run
/// and loads the shared working copy `StaticVariables::_levelsString`. Reached through
/// `_instance`.
class LevelComplettion : public Component {
  public:
    static LevelComplettion* _instance;

    static const std::string kLevelsStampKey;       ///< "LevelsStamp"
    static const std::string kFirstTimeOpeningKey;  ///< "FirstTimeOpening"
    static constexpr std::size_t kStampLength = 51;

    Ref<Text> LevelCompletedText;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Reloads the working copy from the store and marks the completed levels' buttons.
    void enablesFunction();

    /// "9" followed by 50 × "0": no level completed.
    static std::string DefaultStamp();
    /// The stored stamp, or the default when there is none.
    static std::string StoredStamp();
    /// Makes sure the working copy covers every level: loads it from the store when it is
    /// missing or short, and pads a short stored stamp with "0" (levels not completed).
    static void EnsureLevelsString();
    /// Records level `n` (1..50) as completed in the working copy and the store; returns
    /// true when it had never been completed before.
    static bool MarkCompleted(int n);
};

}  // namespace sw::game
