// The game's own share sheet, for a device without one (a desktop): the text to share
// and a button that copies it; and the notice of reminders that fell due while the game
// was closed. Both on a canvas above the pages, each with its handler on its own holder.
#include "game/menus/native_share_handler.hpp"
#include "game/menus/reminder_notice.hpp"
#include "game/scenes/menu_builder.hpp"
#include "game/scenes/ui_builder.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

// Covers the canvas with a dark, see-through layer. The notice is built as its child, so hiding
// the shade hides the box, text and buttons with it.
GameObject* Shade(MenuBuilder& b, GameObject& canvas, const std::string& name) {
    GameObject* shade =
        UiBuilder::MakeImage(b.engine, canvas, name, {0, 0}, {1920, 1080}, {0, 0, 0, 0.6f});
    UiBuilder::Stretch(*shade);
    return shade;
}

// The share sheet and the reminder notice share one canvas: the first builder to ask creates it
// and the next one finds it. The search includes inactive objects, so a canvas that is switched
// off does not lead to a second one of the same name. Order 24 lies above the menu canvas (1) and
// below the rating canvas (26).
GameObject* NoticeCanvas(Engine& engine) {
    if (GameObject* canvas = engine.FindIncludingInactive("NoticeCanvas")) return canvas;
    return UiBuilder::MakeCanvas(engine, "NoticeCanvas", 24);
}

}  // namespace

// Must run after the home page is built, because the button that opens the sheet is placed on that
// page. The builder is copied and given a new controllers object, so its calls go to the share
// handler while the caller's builder stays unchanged.
void BuildMenuSharePanel(MenuBuilder& b) {
    Engine& engine = b.engine;
    MenuBuilder share = b;
    share.controllers = engine.CreateObject("NativeShareHandler");
    auto* handler = share.controllers->AddComponent<NativeShareHandler>();
    GameObject* shade = Shade(share, *NoticeCanvas(engine), "SharePanel");
    GameObject* panel = share.Panel(*shade, "SharePanelBox", "SHARE THE GAME", {0, 0}, {1300, 620});
    panel->GetComponent<Image>()->color.w = 1.0f;  // the home page must not read through
    // Created empty; the handler gets a reference to it at the end, so the text can be set when
    // the sheet is used.
    Text* text = UiBuilder::MakeText(engine, *panel, "ShareText", "", {0, 40}, {1200, 180}, 40);
    GameObject* copy = share.Button(*panel, "ShareCopy", "COPY", {-220, -200}, MenuBuilder::kGreen,
                                    {share.Call("CopyShareText")});
    GameObject* close = share.Button(*panel, "ShareClose", "CLOSE", {220, -200}, MenuBuilder::kGrey,
                                     {share.Call("CloseSharePanel")});
    auto* scope = shade->AddComponent<FocusScope>();
    scope->defaultButton = Ref<Button>(copy->GetComponent<Button>());
    scope->backButton = Ref<Button>(close->GetComponent<Button>());
    // With no home page in the scene the sheet is still built, just without a button to open it.
    if (GameObject* home = engine.FindIncludingInactive("MenuPage")) {
        // The button sits on the home page, but it is made through the copied builder, so its
        // click goes to the share handler and not to the menu's controllers.
        share.Button(*home, "ShareBtn", "SHARE", {740, 330}, MenuBuilder::kBlue,
                     {share.Call("NativeShareLink")}, {300, 100}, 40);
    }
    handler->SharePanel = Ref<GameObject>(shade);
    handler->ShareText = Ref<Text>(text);
}

// Follows the same steps as the share sheet, with a holder of its own, so the close message of one
// panel does not land on the handler of the other.
void BuildMenuReminderNotice(MenuBuilder& b) {
    Engine& engine = b.engine;
    MenuBuilder notice = b;
    notice.controllers = engine.CreateObject("ReminderNotice");
    auto* handler = notice.controllers->AddComponent<ReminderNotice>();
    GameObject* shade = Shade(notice, *NoticeCanvas(engine), "ReminderNoticePanel");
    GameObject* panel =
        notice.Panel(*shade, "ReminderNoticeBox", "WHILE YOU WERE AWAY", {0, 0}, {1300, 620});
    panel->GetComponent<Image>()->color.w = 1.0f;
    Text* text =
        UiBuilder::MakeText(engine, *panel, "ReminderNoticeText", "", {0, 30}, {1200, 260}, 40);
    GameObject* ok = notice.Button(*panel, "ReminderNoticeOk", "OK", {0, -210}, MenuBuilder::kGreen,
                                   {notice.Call("CloseNotice")});
    auto* scope = shade->AddComponent<FocusScope>();
    // The notice has a single button, so it is both where the focus starts and what the back key
    // presses.
    scope->defaultButton = Ref<Button>(ok->GetComponent<Button>());
    scope->backButton = Ref<Button>(ok->GetComponent<Button>());
    handler->NoticePanel = Ref<GameObject>(shade);
    handler->NoticeText = Ref<Text>(text);
}

}  // namespace sw::game
