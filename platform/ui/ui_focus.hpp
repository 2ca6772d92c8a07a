#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/core/frame_hook_handle.hpp"
#include "platform/core/ref.hpp"

namespace sw {

class Button;
class Engine;
class FocusScope;
class Input;

/// A direction the focus moves in.
enum class FocusMove { Up, Down, Left, Right };

/// The keyboard and gamepad way through the UI, one for the HUD and the menus alike. The
/// topmost active FocusScope (by canvas order, then drawing order) is the page in charge:
/// its pressable buttons take the focus, which starts on its default button, moves with
/// the arrow keys (the d-pad sends them too) to the nearest button that way (wrapping
/// round at the edge), and is pressed by Enter (gamepad A) as a tap would press it. The
/// back key (Escape, gamepad B) presses the page's back button. Keys it acts on are
/// consumed, so game code reading the same frame does not act on them twice. With no
/// scope up, the keys are left alone for driving. Reads input at the frame's input point.
class UiFocus {
  public:
    explicit UiFocus(Engine& engine);
    ~UiFocus();
    UiFocus(const UiFocus&) = delete;
    UiFocus& operator=(const UiFocus&) = delete;

    /// The engine's focus, made on first use (with the engine's Input).
    static UiFocus& For(Engine& engine);

    /// The page in charge now, or null when no scope is active.
    FocusScope* ActiveScope() const;
    /// The focused button of the page in charge, or null (no page, or nothing pressable).
    Button* focused();
    /// The focus should be drawn: a key or button moved or used it since the last touch or
    /// click (a pointer user does not need the ring).
    bool visible() const { return visible_; }
    /// A modal page is in charge: the player's driving input is held back.
    bool modalOpen() const;

    /// Focuses `button` when it is pressable on the page in charge; false otherwise.
    bool Focus(Button* button);
    /// Moves the focus one step; false when there was nowhere to go.
    bool Move(FocusMove direction);
    /// Presses the focused button; false when there is none.
    bool Submit();
    /// Presses the page's back button; false when no page or no back button takes it.
    bool Back();

    /// Every pressable button of `scope`, in reading order (top row first, left to right).
    static std::vector<Button*> Buttons(const FocusScope& scope);

    /// Reads this frame's keys and touches; the engine's input phase calls it.
    void Sample();

    /// Bookkeeping of scopes as they come and go (FocusScope's hooks).
    void AddScope(FocusScope& scope);
    void RemoveScope(FocusScope& scope);

  private:
    /// Brings the focus onto the page in charge (its default when the page changed or the
    /// focused button went away).
    void Refresh();

    Engine& engine_;
    Input& input_;
    FrameHookHandle hook_;
    std::vector<Ref<FocusScope>> scopes_;
    Ref<FocusScope> scope_;
    Ref<Button> focused_;
    bool visible_ = true;
};

}  // namespace sw
