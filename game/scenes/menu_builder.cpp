/*
 * Makes the widgets the menu pages are assembled from, taking geometry from UiBuilder and looks
 * from UiStyle. Buttons carry UiCalls, which Call addresses to the current controllers object, so
 * a press travels by method name instead of a direct link to a handler. The methods are const yet
 * still change the scene and the menu's lists through the builder's pointers. Those pointers must
 * be set before the helpers that use them run, and Focus comes after the buttons it is given.
 */
#include "game/scenes/menu_builder.hpp"

#include "game/menus/menu_ui_manager.hpp"
#include "game/scenes/ui_builder.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

GameObject* MenuBuilder::Button(GameObject& parent, const std::string& name,
                                const std::string& label, glm::vec2 at, glm::vec4 color,
                                std::vector<UiCall> calls, glm::vec2 size, int fontSize) const {
    GameObject* object = UiBuilder::MakeImage(engine, parent, name, at, size, color);
    UiStyle::AsButton(*object);
    auto* button = object->AddComponent<sw::Button>();
    button->onClick = std::move(calls);
    // Without a click source the button is simply silent. The listener copies a Ref, not the
    // builder, so it can outlive this MenuBuilder and skips the sound once the source is gone.
    if (click) {
        Ref<AudioSource> sound(click);
        button->AddListener([sound] {
            if (AudioSource* s = sound.Get()) s->Play();
        });
    }
    // An empty label makes no text child, which suits picture buttons such as the exit page's
    // tiles.
    if (!label.empty())
        UiBuilder::MakeText(engine, *object, name + "Label", label, {0, 0}, size, fontSize);
    return object;
}

UiCall MenuBuilder::Call(const std::string& method, const std::string& argument) const {
    // The target is fixed when the call is made. A copied builder with other controllers, as the
    // exit page uses, redirects only the calls made through that copy.
    return UiCall{Ref<GameObject>(controllers), method, argument};
}

GameObject* MenuBuilder::Page(const std::string& name) const {
    GameObject* page =
        UiBuilder::MakeImage(engine, *canvas, name, {0, 0}, {1920, 1080}, glm::vec4(0.0f));
    // A holder only: it must not swallow the pointer meant for the 3D view behind it.
    page->GetComponent<Image>()->enabled(false);
    return page;
}

GameObject* MenuBuilder::Panel(GameObject& page, const std::string& name, const std::string& title,
                               glm::vec2 at, glm::vec2 size) const {
    GameObject* panel = UiBuilder::MakeImage(engine, page, name, at, size, kPagePanel);
    UiStyle::AsPanel(*panel);
    // The title's centre lies 70 below the panel's top edge: a panel 820 high puts it at 410 - 70
    // = 340. The width leaves a margin of 40 on each side.
    if (!title.empty())
        UiBuilder::MakeText(engine, *panel, name + "Title", title, {0, size.y / 2 - 70},
                            {size.x - 80, 100}, 72);
    return panel;
}

void MenuBuilder::CoinCounter(GameObject& parent, const std::string& name, glm::vec2 at) const {
    GameObject* plate = UiBuilder::MakeImage(engine, parent, name, at, {340, 96}, kPanel);
    UiStyle::AsPanel(*plate);
    UiStyle::Coin(engine, *plate, name + "Icon", {-120, 0}, {70, 70});
    Text* balance = UiBuilder::MakeText(engine, *plate, name + "Text", "0", {40, 0}, {220, 80}, 54);
    // Appended, so counters on several pages can all be registered. The menu pointer is used
    // unchecked and must be set first.
    menu->TotalScoreTxts.emplace_back(balance);
}

GameObject* MenuBuilder::BackButton(GameObject& parent, const std::string& name) const {
    return Button(parent, name, "BACK", {-780, 470}, kGrey, {Call("GoBack")}, {240, 100});
}

// Call once per page, as each call adds another scope. A non-null first or back must carry a
// sw::Button; a null one leaves the scope's own default in place.
void MenuBuilder::Focus(GameObject& page, GameObject* first, GameObject* back) const {
    auto* scope = page.AddComponent<FocusScope>();
    scope->modal = false;  // nothing drives behind the menu
    if (first) scope->defaultButton = Ref<sw::Button>(first->GetComponent<sw::Button>());
    if (back) scope->backButton = Ref<sw::Button>(back->GetComponent<sw::Button>());
}

}  // namespace sw::game
