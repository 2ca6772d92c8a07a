/*
 * Holds a one-line field's text and edit state. Typing, cancelling and outside code change the
 * text through one setter, which cuts it, shows it and then tells the value listeners. An edit
 * runs from Focus until Submit, Cancel or disabling, and Type does nothing outside it.
 */
#include "platform/ui/text_input.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/ui/text.hpp"

namespace sw {

void TextInput::text(std::string value) {
    if (characterLimit > 0 && value.size() > static_cast<std::size_t>(characterLimit)) {
        value.resize(static_cast<std::size_t>(characterLimit));
    }
    // Compared after the cut: with a limit of 5 and "abcde" held, typing "f" changes nothing and
    // no listener is called.
    if (value == text_) return;
    text_ = std::move(value);
    Show();
    Tell(valueListeners_, text_);
}

void TextInput::Focus() {
    if (focused_ || !interactable || !isActiveAndEnabled()) return;
    focused_ = true;
    beforeEdit_ = text_;
}

void TextInput::Type(const std::string& characters) {
    if (!focused_) return;
    text(text_ + characters);
}

void TextInput::Submit() {
    if (!focused_) return;
    focused_ = false;
    Tell(endEditListeners_, text_);
}

void TextInput::Cancel() {
    if (!focused_) return;
    focused_ = false;
    text(beforeEdit_);
}

int TextInput::AddValueListener(std::function<void(const std::string&)> listener) {
    valueListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

int TextInput::AddEndEditListener(std::function<void(const std::string&)> listener) {
    endEditListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void TextInput::Show() {
    if (Text* shown = textComponent.Get()) shown->text = text_.empty() ? placeholder : text_;
}

void TextInput::Tell(const Listeners& listeners, const std::string& value) {
    // Iterates a copy, so a listener may add listeners without invalidating this loop.
    auto copy = listeners;
    for (auto& [id, fn] : copy) fn(value);
}

// Befriended by TextInput to reach text_, which is private; binding it directly bypasses the
// setter's limit and listeners.
struct TextInputFields {
    static constexpr auto kText = &TextInput::text_;
};

SW_REGISTER_COMPONENT(TextInput) {
    t.Field("text", TextInputFields::kText)
        .Field("placeholder", &TextInput::placeholder)
        .Field("characterLimit", &TextInput::characterLimit)
        .Field("interactable", &TextInput::interactable)
        .Field("textComponent", &TextInput::textComponent);
}

}  // namespace sw
