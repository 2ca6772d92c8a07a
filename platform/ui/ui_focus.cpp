/*
 * Keeps keyboard focus on one button of the topmost active scope and presses it through
 * UiEventSystem::Tap. Once per frame Sample reads touches and keys and turns them into Move,
 * Submit or Back. These, Focus and focused() first run Refresh, which picks the scope in charge
 * and replaces a focus that no longer fits, so scope_ and focused_ should be read after it. The
 * top scope and its pressable buttons are worked out anew on each call, not cached.
 */
#include "platform/ui/ui_focus.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <tuple>

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/input/touch.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace sw {
namespace {

// Sideways distance counts this much more than distance along the move, so the focus
// goes to the button in line rather than a nearer one off to the side.
constexpr float kSidewaysWeight = 2.0f;
// Centres closer than this along a move (canvas units) count as level with each other.
constexpr float kLevel = 1.0f;

// Where a scope draws: its outermost canvas's order, then its path of sibling indices
// from the scene root. Later draws on top.
struct DrawKey {
    int sortingOrder = 0;
    std::vector<int> path;
    // Compares sortingOrder first, then the paths element by element. A path that is a prefix of
    // another is smaller, so {0, 2} comes before {0, 2, 1} and a nested scope lies above the one
    // around it.
    bool operator<(const DrawKey& o) const {
        return std::tie(sortingOrder, path) < std::tie(o.sortingOrder, o.path);
    }
};

DrawKey KeyOf(const FocusScope& scope) {
    DrawKey key;
    for (const Transform* t = &scope.transform(); t; t = t->parent()) {
        key.path.push_back(t->GetSiblingIndex());
        // Overwritten at each canvas on the way up, so the outermost one's order is what remains.
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>())
            key.sortingOrder = c->sortingOrder;
    }
    std::reverse(key.path.begin(), key.path.end());
    return key;
}

glm::vec2 CentreOf(const Button& button) {
    const RectTransform* rect = button.gameObject().GetComponent<RectTransform>();
    return rect ? rect->WorldRect().center() : glm::vec2(button.transform().position());
}

// The walk does not stop at a nested scope: its pressable buttons count for the outer scope as
// well.
void CollectButtons(GameObject& object, std::vector<Button*>& out) {
    if (!object.activeInHierarchy()) return;
    for (Button* b : object.GetComponents<Button>()) {
        if (b->CanBePressed()) out.push_back(b);
    }
    for (Transform* child : object.transform().children()) CollectButtons(child->gameObject(), out);
}

glm::vec2 Direction(FocusMove move) {
    switch (move) {
        case FocusMove::Up:
            return {0, 1};
        case FocusMove::Down:
            return {0, -1};
        case FocusMove::Left:
            return {-1, 0};
        case FocusMove::Right:
            break;
    }
    return {1, 0};
}

}  // namespace

UiFocus::UiFocus(Engine& engine) : engine_(engine), input_(Input::For(engine)) {
    // Made after Input, so this hook runs after the frame's input sample.
    hook_ = engine_.AddFrameHook(FramePhase::Input, [this](double) { Sample(); });
}

UiFocus::~UiFocus() = default;

UiFocus& UiFocus::For(Engine& engine) {
    if (UiFocus* existing = engine.Service<UiFocus>()) return *existing;
    auto made = std::make_shared<UiFocus>(engine);
    UiFocus& ref = *made;
    engine.SetService<UiFocus>(std::move(made));
    return ref;
}

void UiFocus::AddScope(FocusScope& scope) {
    // Removing first keeps a scope from being listed twice; RemoveScope also drops entries whose
    // scope is gone.
    RemoveScope(scope);
    scopes_.emplace_back(&scope);
}

void UiFocus::RemoveScope(FocusScope& scope) {
    std::erase_if(scopes_, [&](const Ref<FocusScope>& s) { return !s || s.Get() == &scope; });
}

FocusScope* UiFocus::ActiveScope() const {
    FocusScope* top = nullptr;
    DrawKey topKey;
    for (const Ref<FocusScope>& ref : scopes_) {
        FocusScope* s = ref.Get();
        if (!s || !s->isActiveAndEnabled() || s->destroyRequested()) continue;
        DrawKey key = KeyOf(*s);
        // Strictly less, so of two scopes with equal keys the one added earlier stays.
        if (!top || topKey < key) {
            top = s;
            topKey = std::move(key);
        }
    }
    return top;
}

bool UiFocus::modalOpen() const {
    const FocusScope* scope = ActiveScope();
    return scope && scope->modal;
}

std::vector<Button*> UiFocus::Buttons(const FocusScope& scope) {
    std::vector<Button*> buttons;
    CollectButtons(scope.gameObject(), buttons);
    std::stable_sort(buttons.begin(), buttons.end(), [](const Button* a, const Button* b) {
        const glm::vec2 ca = CentreOf(*a), cb = CentreOf(*b);
        if (std::abs(ca.y - cb.y) > kLevel) return ca.y > cb.y;
        return ca.x < cb.x - kLevel;
    });
    return buttons;
}

void UiFocus::Refresh() {
    FocusScope* scope = ActiveScope();
    // A change of page drops the focus even if the old button is still pressable, so the new page
    // starts from its default.
    if (scope != scope_.Get()) {
        scope_.Reset(scope);
        focused_.Reset();
    }
    if (!scope) {
        focused_.Reset();
        return;
    }
    // Being pressable is not enough to keep the focus: the button may have been moved out of the
    // scope, so it is looked for there too.
    if (Button* current = focused_.Get(); current && current->CanBePressed()) {
        const auto buttons = Buttons(*scope);
        if (std::find(buttons.begin(), buttons.end(), current) != buttons.end()) return;
    }
    const auto buttons = Buttons(*scope);
    Button* preferred = scope->defaultButton.Get();
    // The default button counts if it is in the list; one that is not pressable or lies outside
    // the scope gives way to the first in reading order.
    if (preferred && std::find(buttons.begin(), buttons.end(), preferred) != buttons.end()) {
        focused_.Reset(preferred);
    } else {
        focused_.Reset(buttons.empty() ? nullptr : buttons.front());
    }
}

Button* UiFocus::focused() {
    Refresh();
    return focused_.Get();
}

bool UiFocus::Focus(Button* button) {
    Refresh();
    const FocusScope* scope = scope_.Get();
    if (!scope || !button) return false;
    const auto buttons = Buttons(*scope);
    if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) return false;
    focused_.Reset(button);
    return true;
}

bool UiFocus::Move(FocusMove move) {
    Button* from = focused();
    if (!from) return false;
    const glm::vec2 dir = Direction(move);
    const glm::vec2 side(-dir.y, dir.x);
    const glm::vec2 origin = CentreOf(*from);
    Button* ahead = nullptr;
    Button* wrapped = nullptr;
    float bestAhead = std::numeric_limits<float>::max();
    float bestWrapped = std::numeric_limits<float>::max();
    for (Button* b : Buttons(*scope_.Get())) {
        if (b == from) continue;
        const glm::vec2 d = CentreOf(*b) - origin;
        const float along = glm::dot(d, dir);
        const float sideways = std::abs(glm::dot(d, side));
        if (along > kLevel) {
            // Lower is better: a button 100 ahead and in line scores 100, one 60 ahead but 30
            // aside scores 60 + 2 * 30 = 120, so the first wins.
            const float score = along + kSidewaysWeight * sideways;
            if (score < bestAhead) {
                bestAhead = score;
                ahead = b;
            }
        } else if (along < -kLevel) {
            // Past the edge the focus comes round to the far end of the same line.
            const float score = along + kSidewaysWeight * sideways;
            // Here along is negative, so the farthest button back scores lowest: -300 in line
            // beats -100, while -300 with 120 aside gives -60 and loses to it.
            if (score < bestWrapped) {
                bestWrapped = score;
                wrapped = b;
            }
        }
    }
    Button* to = ahead ? ahead : wrapped;
    if (!to) return false;
    focused_.Reset(to);
    return true;
}

bool UiFocus::Submit() {
    Button* button = focused();
    if (!button) return false;
    UiEventSystem::For(engine_).Tap(button->gameObject());
    return true;
}

bool UiFocus::Back() {
    Refresh();
    const FocusScope* scope = scope_.Get();
    if (!scope) return false;
    Button* back = scope->backButton.Get();
    if (!back || !back->CanBePressed()) return false;
    UiEventSystem::For(engine_).Tap(back->gameObject());
    return true;
}

void UiFocus::Sample() {
    // A new touch hides the focus ring; an arrow key or Enter handled later in the same frame
    // shows it again.
    for (const Touch& t : input_.touches()) {
        if (t.phase == TouchPhase::Began) visible_ = false;
    }
    Refresh();
    FocusScope* scope = scope_.Get();
    if (!scope) return;

    if (scope->dismissOnAnyInput) {
        bool touched = false;
        for (const Touch& t : input_.touches()) touched = touched || t.phase == TouchPhase::Began;
        if (input_.anyKeyDown() || touched) {
            // The dismissing press is spent here: it neither drives nor opens another page.
            for (Key k :
                 {Key::Back, Key::Enter, Key::Pause, Key::Up, Key::Down, Key::Left, Key::Right})
                input_.Consume(k);
            // The back button is preferred; the focused one is pressed if the page has no usable
            // back button.
            if (Back() || Submit()) return;
        }
        // Returns even without input, so the arrow keys do not move the focus on such a page.
        return;
    }

    struct Step {
        Key key;
        FocusMove move;
    };
    for (const Step& step :
         {Step{Key::Up, FocusMove::Up}, Step{Key::Down, FocusMove::Down},
          Step{Key::Left, FocusMove::Left}, Step{Key::Right, FocusMove::Right}}) {
        if (!input_.GetKeyDown(step.key)) continue;
        visible_ = true;
        Move(step.move);
        // Consumed even when Move found nowhere to go, so an arrow key does not drive while a page
        // is in charge.
        input_.Consume(step.key);
    }
    if (input_.GetKeyDown(Key::Enter)) {
        visible_ = true;
        input_.Consume(Key::Enter);
        // Pressing a button can close the page: nothing else of this frame's keys applies.
        if (Submit()) return;
    }
    // Consumed just when a back button took it; otherwise the key stays for game code.
    if (input_.GetKeyDown(Key::Back) && Back()) input_.Consume(Key::Back);
}

}  // namespace sw
