/*
 * Dresses screen elements by writing a picture name into their Image, leaving its colour, size and
 * position alone. An element without an Image is passed over silently.
 */
#include "game/scenes/ui_style.hpp"

#include "game/scenes/ui_builder.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/image.hpp"

namespace sw::game {

void UiStyle::AsPanel(GameObject& element) {
    if (auto* image = element.GetComponent<Image>()) image->sprite = kPanelPicture;
}

void UiStyle::AsButton(GameObject& element) {
    if (auto* image = element.GetComponent<Image>()) image->sprite = kButtonPicture;
}

void UiStyle::AsBar(GameObject& element) {
    if (auto* image = element.GetComponent<Image>()) image->sprite = kBarPicture;
}

GameObject* UiStyle::Icon(Engine& engine, GameObject& parent, const std::string& name,
                          const std::string& picture, glm::vec2 at, glm::vec2 size,
                          glm::vec4 color) {
    GameObject* icon = UiBuilder::MakeImage(engine, parent, name, at, size, color);
    // Used unchecked, unlike in the As helpers: this relies on MakeImage returning an object that
    // carries an Image.
    auto* image = icon->GetComponent<Image>();
    image->sprite = picture;
    image->raycastTarget = false;
    return icon;
}

GameObject* UiStyle::Coin(Engine& engine, GameObject& parent, const std::string& name, glm::vec2 at,
                          glm::vec2 size) {
    // White in place of the default kIcon tint, so the picture shows its own gold.
    return Icon(engine, parent, name, kCoinPicture, at, size, glm::vec4(1.0f));
}

}  // namespace sw::game
