#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Text;
}

namespace sw::game {

/// The "new car" badge: mirrors a timer text until the player has once gone to the special
/// vehicle from the daily bonus panel, then hides for good. Only one badge exists.
class SpecialCar : public Component {
  public:
    static SpecialCar* _instance;
    static const std::string kDisableNewCarKey;  ///< "DisableNewCar"

    Ref<GameObject> _text;  ///< the object whose text is the source
    Ref<Text> _text2;       ///< the text that shows it
    std::string _timeString;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
};

}  // namespace sw::game
