#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace sw::game {

/// Dims tab labels: the chosen one to alpha 0.2, the others to 1.
class UITextColorHandler : public Component {
  public:
    static constexpr float kDimmed = 0.2f;

    static UITextColorHandler* _this;
    std::vector<Ref<GameObject>> _ListOfText;  ///< objects with basic texts

    void OnCreate() override { _this = this; }
    void OnDestroy() override;

    /// "HomeOffTxt" dims every text; any other name dims the text of that object and
    /// brings the rest to full strength.
    void UIText(const std::string& UITextName);
};

}  // namespace sw::game
