/*
 * Turns the texts of the remote configuration into fields of the ad manager. Load fetches one key
 * at a time, Object parses it, and Flag or TextMember checks the type of each member before it is
 * stored. Problems take two paths: Fail throws and ends Load, while an unknown slot in a rotation
 * is logged and only that list is left alone. Fields are written as they are read, so the order of
 * the blocks in Load decides what a failure leaves behind.
 */
#include "game/services/remote_values.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

#include "game/services/ad_manager.hpp"
#include "platform/core/json_reader.hpp"
#include "platform/core/log.hpp"
#include "platform/services/remote_config_service.hpp"

namespace sw::game {
namespace {

using Json = nlohmann::json;

// Being noreturn lets Flag end on a call to it without a return value.
[[noreturn]] void Fail(const std::string& key, const std::string& what) {
    throw std::runtime_error("remote key \"" + key + "\": " + what);
}

// A key that is not there at all reads as an empty object, like its absent members.
Json Object(const std::string& key, const std::string& text) {
    if (text.empty()) return Json::object();
    Json j;
    try {
        j = JsonReader::Parse(text);
    } catch (const JsonReadError& e) {
        Fail(key, e.what());
    }
    // Valid JSON such as a list or a bare number is refused here, because the member lookups that
    // follow need an object.
    if (!j.is_object()) Fail(key, "expected a JSON object, found " + text);
    return j;
}

// An absent member reads as false and so switches the rule off instead of keeping its old value.
// Booleans and the words true and false in any letter case are accepted; a number, null or other
// text throws.
bool Flag(const std::string& key, const Json& object, const char* member) {
    if (!object.contains(member)) return false;
    const Json& v = object[member];
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // std::tolower is undefined for negative values other than EOF, hence the unsigned char
        // parameter.
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (s == "true") return true;
        if (s == "false") return false;
    }
    Fail(key, std::string("\"") + member + "\" is " + v.dump() + ", not true or false");
}

std::string TextMember(const std::string& key, const Json& object, const char* member) {
    if (!object.contains(member)) return {};
    const Json& v = object[member];
    if (!v.is_string())
        Fail(key, std::string("\"") + member + "\" is " + v.dump() + ", not a text");
    return v.get<std::string>();
}

// Gives the whole list or nothing: "0_2_1" becomes slots 0, 2, 1, while "0__1", "0_" and "12" are
// refused because a part is not exactly one digit from 0 to 3. Repeated slots are kept.
std::optional<std::vector<Ad_Type>> Order(const std::string& key, const std::string& order) {
    std::vector<Ad_Type> slots;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = order.find('_', start);
        const std::string part =
            order.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.size() != 1 || part[0] < '0' || part[0] > '3') {
            Log::Error("remote key \"" + key + "\": Ads_Order \"" + order + "\": slot \"" + part +
                       "\" is not 0..3; the rotation stays as it was");
            return std::nullopt;
        }
        slots.push_back(static_cast<Ad_Type>(part[0] - '0'));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return slots;
}

// The rotation is rebuilt from the order so the rules decide which networks take turns; an
// empty order, or one that names a slot we do not know, keeps the list from scene data.
void Rotation(const RemoteConfigService& service, const std::string& key,
              std::vector<Ad_Type>& list) {
    const Json j = Object(key, service.GetString(key));
    const std::string order = TextMember(key, j, "Ads_Order");
    if (order.empty()) return;
    // The list is replaced only after every slot has passed. Malformed JSON or an order that is
    // not text has already thrown by now and ended Load.
    if (auto slots = Order(key, order)) list = std::move(*slots);
}

}  // namespace

void RemoteValues::Load(const RemoteConfigService& service, AdManager& ads) {
    ads.Menu_CrossPromotion_Ad = service.GetBool("Menu_CrossPromotion_Ad");

    {
        const std::string key = "Interstitial_Ads";
        const Json j = Object(key, service.GetString(key));
        // Each flag is stored at once, so a bad Lvl_Win leaves the five flags before it new and
        // the ones after it old.
        ads.Launch_Ad = Flag(key, j, "Launch_Ad");
        ads.Menu_Play = Flag(key, j, "Menu_Play");
        ads.World_Play = Flag(key, j, "World_Play");
        ads.LvlSelection_Play = Flag(key, j, "LvlSelection_Play");
        ads.Upgrade_Play = Flag(key, j, "Upgrade_Play");
        ads.Lvl_Win = Flag(key, j, "Lvl_Win");
        ads.Lvl_Fail = Flag(key, j, "Lvl_Fail");
        ads.Pause_Home = Flag(key, j, "Pause_Home");
    }
    {
        const std::string key = "Banner_Ads";
        const Json j = Object(key, service.GetString(key));
        ads.BannerAd_Menu = Flag(key, j, "Menu");
        ads.BannerAd_LvlSelection = Flag(key, j, "LvlSelection");
        ads.BannerAd_WorldSelection = Flag(key, j, "WorldSelection");
        ads.BannerAd_Upgrade = Flag(key, j, "Upgrade");
        ads.BannerAd_InGame = Flag(key, j, "InGame");
        ads.BannerAd_LCPage = Flag(key, j, "LCPage");
        ads.BannerAd_LFPage = Flag(key, j, "LFPage");
        ads.BannerAd_Pause = Flag(key, j, "Pause");
        ads.BannerAd_Settings = Flag(key, j, "Settings");
    }
    Rotation(service, "Interstitial_AdTypes", ads.RotationAdsList);
    Rotation(service, "Rewarded_AdTypes", ads.RotationVideoAdsList);
    {
        // Cleared first and filled part by part: a bad part leaves the parts before it.
        const std::string key = "Rate_InLevels";
        // Unlike the JSON keys, an empty text is an error here: it gives one empty part, which
        // fails after the list has been cleared.
        const std::string text = service.GetString(key);
        ads.RatingPopInLevels.clear();
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find('_', start);
            const std::string part =
                text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            int level = 0;
            const char* first = part.data();
            const char* last = part.data() + part.size();
            // std::from_chars does not accept a leading plus sign, so one is skipped: "3_+12"
            // gives 3 and 12. A minus sign is accepted.
            if (first != last && *first == '+') ++first;
            const auto [ptr, ec] = std::from_chars(first, last, level);
            // Checking `ptr` refuses trailing characters, as in "5a", and `ec` refuses a number
            // too large for an int.
            if (part.empty() || ec != std::errc() || ptr != last)
                Fail(key, "\"" + text + "\": part \"" + part + "\" is not a level number");
            ads.RatingPopInLevels.push_back(level);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    {
        const std::string key = "CrossPromotion_Ads";
        const Json j = Object(key, service.GetString(key));
        // Both links are read before either is stored, so a bad exit link leaves the old pair
        // together. An absent link is stored as empty text.
        const std::string menu = TextMember(key, j, "Menu_Ad_JsonLink");
        const std::string exit = TextMember(key, j, "Exit_Ad_JsonLink");
        ads.MenuAdsJsonLink = menu;
        ads.ExitAdsJsonLink = exit;
    }
}

}  // namespace sw::game
