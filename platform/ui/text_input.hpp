#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace sw {

class Text;

/// A one-line text field: a click focuses it, typed text goes in while it has focus, and
/// submitting ends the edit. Shows its text (or the placeholder) through `textComponent`.
class TextInput : public Component, public PointerHandler {
  public:
    std::string placeholder;
    int characterLimit = 0;  ///< 0: no limit
    bool interactable = true;
    Ref<Text> textComponent;  ///< where the text is shown; may be unset

    const std::string& text() const { return text_; }
    /// Replaces the text (cut to the limit); value listeners hear a change.
    void text(std::string value);
    bool focused() const { return focused_; }
    void Focus();
    /// Appends typed characters while focused; ignored otherwise.
    void Type(const std::string& characters);
    /// Ends the edit: drops focus and tells the end-edit listeners.
    void Submit();
    /// Gives the edit up: the text goes back to what it was when the field took focus and
    /// focus drops; end-edit listeners hear nothing, so nothing is kept.
    void Cancel();

    int AddValueListener(std::function<void(const std::string&)> listener);
    int AddEndEditListener(std::function<void(const std::string&)> listener);

    std::uint8_t HandledPointerEvents() const override { return kPointerClick; }
    void OnPointerClick(const PointerEvent&) override { Focus(); }
    void OnStart() override { Show(); }
    void OnDisable() override { focused_ = false; }

  private:
    friend struct TextInputFields;
    using Listeners = std::vector<std::pair<int, std::function<void(const std::string&)>>>;
    void Show();
    static void Tell(const Listeners& listeners, const std::string& value);

    std::string text_;
    std::string beforeEdit_;  ///< the text when the field took focus, for Cancel
    bool focused_ = false;
    Listeners valueListeners_;
    Listeners endEditListeners_;
    int nextListener_ = 1;
};

}  // namespace sw
