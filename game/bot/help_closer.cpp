/*
 * Clicks the close buttons of two HUD help pages, checking at every update whether either page is
 * showing.
 */
#include "game/bot/help_closer.hpp"

#include <string>

#include "game/play/in_game_ui_handler.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"

namespace sw::game {
namespace {

void Close(Engine& engine, GameObject* page, const std::string& buttonName) {
    // The page is checked first, so the button is looked up by name only while its page is active;
    // a missing button is simply tried again at the next update.
    if (!page || !page->activeInHierarchy()) return;
    GameObject* close = engine.Find(buttonName);
    if (Button* button = close ? close->GetComponent<Button>() : nullptr) button->Click();
}

}  // namespace

SW_REGISTER_COMPONENT(HelpCloser) {}

void HelpCloser::OnUpdate() {
    InGameUIHandler* hud = InGameUIHandler::Instance;
    if (!hud) return;
    Close(engine(), hud->Help.Get(), "Help_Continue");
    Close(engine(), hud->SavepointHelp.Get(), "SavepointHelp_Close");
}

}  // namespace sw::game
