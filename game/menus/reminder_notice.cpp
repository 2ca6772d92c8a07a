/*
 * Collects the overdue reminders from NotificationHandler as the component starts and lists them
 * in a panel that stays hidden when there are none. NotificationHandler::Instance must be set
 * before OnStart runs, because it is asked only once.
 */
#include "game/menus/reminder_notice.hpp"

#include <string>
#include <vector>

#include "game/menus/notification_handler.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(ReminderNotice) {
    t.Field("NoticePanel", &ReminderNotice::NoticePanel)
        .Field("NoticeText", &ReminderNotice::NoticeText);
    RegisterMessage("CloseNotice", &ReminderNotice::CloseNotice);
}

namespace {

// Strips leading spaces only; text made of nothing but spaces comes back empty.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

void ReminderNotice::OnCreate() {
    if (GameObject* panel = NoticePanel.Get()) panel->SetActive(false);
}

void ReminderNotice::OnStart() {
    NotificationHandler* reminders = NotificationHandler::Instance;
    if (!reminders) return;
    const std::vector<std::string> due = reminders->TakeDueReminders();
    if (due.empty()) return;
    // The latest reminders matter most; older ones are only counted.
    std::string text;
    const int shown = std::min<int>(kMaxListed, static_cast<int>(due.size()));
    // Walks the tail of the list in order: with 5 due and 3 shown, i runs from 2 to 4 and the
    // closing line says "(and 2 earlier)".
    for (int i = static_cast<int>(due.size()) - shown; i < static_cast<int>(due.size()); ++i) {
        // Tests the text rather than the index, so a blank first reminder leaves no empty line at
        // the top.
        if (!text.empty()) text += "\n";
        text += Trimmed(due[static_cast<std::size_t>(i)]);
    }
    if (static_cast<int>(due.size()) > shown)
        text +=
            "\n(and " + std::to_string(due.size() - static_cast<std::size_t>(shown)) + " earlier)";
    if (Text* label = NoticeText.Get()) label->text = text;
    if (GameObject* panel = NoticePanel.Get()) panel->SetActive(true);
}

void ReminderNotice::OnDestroy() {
    NoticePanel.Reset();
    NoticeText.Reset();
}

void ReminderNotice::CloseNotice() {
    if (GameObject* panel = NoticePanel.Get()) panel->SetActive(false);
}

}  // namespace sw::game
