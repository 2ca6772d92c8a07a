/*
 * Each "UIText" message rewrites the alpha of the listed labels that still exist and have a Text,
 * so the result depends only on the latest name.
 */
#include "game/ui/ui_text_color_handler.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

UITextColorHandler* UITextColorHandler::_this = nullptr;

void UITextColorHandler::OnDestroy() {
    // Clears the record only if it still points here, so removing an older instance leaves a newer
    // one recorded.
    if (_this == this) _this = nullptr;
}

void UITextColorHandler::UIText(const std::string& UITextName) {
    const bool dimAll = UITextName == "HomeOffTxt";
    for (const auto& entry : _ListOfText) {
        GameObject* object = entry.Get();
        if (!object) continue;
        Text* text = object->GetComponent<Text>();
        if (!text) continue;
        text->alpha(dimAll || object->name() == UITextName ? kDimmed : 1.0f);
    }
}

SW_REGISTER_COMPONENT(UITextColorHandler) {
    t.Field("_ListOfText", &UITextColorHandler::_ListOfText);
    RegisterMessage("UIText", &UITextColorHandler::UIText);
}

}  // namespace sw::game
