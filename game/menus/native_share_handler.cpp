/*
 * Builds the shared link at the moment of sharing, then offers it through the first outlet found:
 * the share sheet service, or else the scene's panel. NativeShareLink leaves the link in `appUrl`,
 * and ShareMessage reads it from there, so the panel's copy button puts out the same text that the
 * panel shows. The buttons reach these methods by message name.
 */
#include "game/menus/native_share_handler.hpp"

#include "game/services/firebase_controller.hpp"
#include "game/services/maker_links.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/services/share_sheet.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

NativeShareHandler* NativeShareHandler::Instance = nullptr;

SW_REGISTER_COMPONENT(NativeShareHandler) {
    t.Field("appUrl", &NativeShareHandler::appUrl)
        .Field("SharePanel", &NativeShareHandler::SharePanel)
        .Field("ShareText", &NativeShareHandler::ShareText);
    RegisterMessage("NativeShareLink", &NativeShareHandler::NativeShareLink);
    RegisterMessage("CopyShareText", &NativeShareHandler::CopyShareText);
    RegisterMessage("CloseSharePanel", &NativeShareHandler::CloseSharePanel);
}

void NativeShareHandler::OnCreate() {
    // The newest handler takes over the pointer, and the panel starts hidden whatever state the
    // scene gave it.
    Instance = this;
    if (GameObject* panel = SharePanel.Get()) panel->SetActive(false);
}

void NativeShareHandler::OnDestroy() {
    // Cleared only while it still points here, so a handler created before this one goes away
    // stays reachable.
    if (Instance == this) Instance = nullptr;
    SharePanel.Reset();
    ShareText.Reset();
}

std::string NativeShareHandler::ShareMessage() const {
    return std::string(kShareLine) + "\n" + appUrl;
}

void NativeShareHandler::NativeShareLink() {
    Engine& e = engine();
    const MakerLinks* configured = e.Service<MakerLinks>();
    const MakerLinks defaults;
    const Device& device = DeviceOf(e);
    // Without a configured MakerLinks service the default-constructed links are used. A
    // `storeDetails` of "S" and an identifier of "a.b" give "S?id=a.b". This must come before
    // ShareMessage, which reads `appUrl`.
    appUrl = (configured ? *configured : defaults).storeDetails + "?id=" + device.appIdentifier;
    const std::string message = ShareMessage();
    if (ShareSheet* sheet = e.Service<ShareSheet>()) {
        if (!sheet->Share(device.appName, message)) Log::Warning("share: the share sheet refused");
    } else if (GameObject* panel = SharePanel.Get()) {
        if (Text* text = ShareText.Get()) text->text = message;
        panel->SetActive(true);
    } else {
        Log::Warning("share: no share sheet on this device and no share panel in this scene");
        // Nothing was offered to the player, so the analytics event below is skipped.
        return;
    }
    if (FirebaseController* analytics = FirebaseController::Instance)
        analytics->LogFirebaseEvent("NativeShare", "Success", "");
}

void NativeShareHandler::CopyShareText() {
    Clipboard* clipboard = engine().Service<Clipboard>();
    if (!clipboard) {
        Log::Warning("share: no clipboard on this device");
        // Leaves the panel open, so the text can still be read there.
        return;
    }
    if (!clipboard->SetText(ShareMessage())) Log::Warning("share: the clipboard refused the text");
    CloseSharePanel();
}

void NativeShareHandler::CloseSharePanel() {
    if (GameObject* panel = SharePanel.Get()) panel->SetActive(false);
}

}  // namespace sw::game
