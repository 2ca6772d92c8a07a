/*
 * Keeps a 24-hour wait in the preferences and tells the garage when it is over. OnCreate either
 * reads back the stored expiry or sets a new one through SetExpiry; from then on OnUpdate compares
 * it with the local clock and pushes the result to the button, UpgradeVechicle and the timer
 * texts. FormatMoment and ParseMoment have to stay in step, since the expiry survives a restart
 * only as their text.
 */
#include "game/menus/time_manager.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "game/menus/upgrade_vechicle.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

TimeManager* TimeManager::_instance = nullptr;
const std::string TimeManager::kFirstTimerSetKey = "FirstTimerSet";
const std::string TimeManager::kTimeCounterKey = "TimeCounter";

SW_REGISTER_COMPONENT(TimeManager) {
    t.Field("_specialCarButton_garage", &TimeManager::_specialCarButton_garage)
        .Field("_timerTexts", &TimeManager::_timerTexts)
        .Field("readyText", &TimeManager::readyText);
}

std::string TimeManager::Countdown(double seconds) {
    // Whole seconds left, rounded up: the text reaches 00:00:00 as the wait ends.
    const long long total = seconds <= 0.0 ? 0 : static_cast<long long>(std::ceil(seconds));
    char buf[32];
    // Only the hours are not wrapped, so 90061 seconds read 25:01:01. A wait of 0.4 seconds still
    // reads 00:00:01.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
    return buf;
}

std::string TimeManager::FormatMoment(const DateTime& moment) {
    char buf[48];
    // The zero padding matters: 7 ms must become ".007", as ParseMoment accepts exactly three
    // digits.
    std::snprintf(buf, sizeof buf, "%s.%03d", moment.ToIsoString().c_str(), moment.millisecond());
    return buf;
}

bool TimeManager::ParseMoment(const std::string& text, DateTime& out) {
    const std::size_t dot = text.find('.');
    DateTime whole;
    if (!DateTime::Parse(text.substr(0, dot), whole)) return false;
    int millis = 0;
    if (dot != std::string::npos) {
        const std::string fraction = text.substr(dot + 1);
        if (fraction.size() != 3) return false;
        for (char c : fraction) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            millis = millis * 10 + (c - '0');
        }
    }
    // Written only once everything has parsed, so a failure leaves the caller's value untouched.
    out = DateTime{whole.millis + millis};
    return true;
}

void TimeManager::OnCreate() {
    if (_instance && _instance != this) {
        engine().Destroy(this);
        return;
    }
    _instance = this;
    PrefStore& store = engine().prefs();
    if (store.GetInt(kFirstTimerSetKey, 0) != 0) {
        const std::string stored = store.GetString(kTimeCounterKey, "");
        if (ParseMoment(stored, _added)) return;
        // A moment we cannot read would keep the vehicle locked for good; start the wait
        // again from now rather than never release it.
        Log::Error("special vehicle timer: preference \"" + kTimeCounterKey + "\" holds \"" +
                   stored + "\", not a moment; the 24 h wait starts again");
    }
    SetExpiry(engine().localClock().Now().AddSeconds(kWait));
}

void TimeManager::SetExpiry(const DateTime& expiry) {
    _added = expiry;
    PrefStore& store = engine().prefs();
    store.SetInt(kFirstTimerSetKey, 1);
    store.SetString(kTimeCounterKey, FormatMoment(expiry));
}

double TimeManager::SecondsLeft() const {
    return _added.SecondsSince(engine().localClock().Now());
}

void TimeManager::OnUpdate() {
    // Strictly below zero: at exactly zero the text reads 00:00:00 and the vehicle is still
    // locked. The clock is read again for the text, and Countdown turns a reading that has
    // meanwhile slipped below zero into 00:00:00.
    const bool released = SecondsLeft() < 0.0;
    if (Button* button = _specialCarButton_garage.Get()) button->interactable = released;
    // Set on each update, so a garage created later gets the flag without asking for it.
    if (UpgradeVechicle* garage = UpgradeVechicle::Instance) garage->specialCarUnlocked = released;
    const std::string shown = released ? readyText : Countdown(SecondsLeft());
    for (const Ref<Text>& entry : _timerTexts) {
        if (Text* text = entry.Get()) text->text = shown;
    }
}

void TimeManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    _specialCarButton_garage.Reset();
    _timerTexts.clear();
}

}  // namespace sw::game
