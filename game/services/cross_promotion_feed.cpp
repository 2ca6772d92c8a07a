/*
 * Turns the text of a downloaded feed into a list of promoted apps, keeping feed order. Parse
 * reads the JSON, then pulls two strings out of each array element and puts them through the
 * package and address checks before the pair is kept. A document that is not a JSON object throws
 * with the source in the message, while a bad entry costs only itself and a log line. Nothing is
 * stored between calls.
 */
#include "game/services/cross_promotion_feed.hpp"

#include <stdexcept>

#include "platform/core/json_reader.hpp"
#include "platform/core/log.hpp"

namespace sw::game {
namespace {

using Json = nlohmann::json;

// A start position of 0 lets rfind match only at the very beginning, so the rest of the text is
// not searched. The comparison is case-sensitive.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// A missing or non-string member becomes an empty string, which both checks in Parse refuse, so
// Parse needs no separate test for absence. The contains test must come before the indexing,
// because a const Json may not be indexed by an absent key.
std::string Member(const Json& entry, const char* name) {
    if (!entry.is_object() || !entry.contains(name) || !entry[name].is_string()) return {};
    return entry[name].get<std::string>();
}

// A quoted excerpt for the log: a hostile feed must not fill it with megabytes or
// control characters.
std::string Shown(const std::string& text) {
    std::string out;
    // With a signed char, bytes from 0x80 up would compare below 0x20 and UTF-8 text would turn
    // into question marks.
    for (unsigned char c : text.substr(0, 80)) out += (c < 0x20 || c == 0x7F) ? '?' : c;
    if (text.size() > 80) out += "...";
    return "\"" + out + "\"";
}

}  // namespace

bool CrossPromotionFeed::IsWebAddress(const std::string& url) {
    return StartsWith(url, "http://") || StartsWith(url, "https://");
}

bool CrossPromotionFeed::IsPackageIdentifier(const std::string& text) {
    if (text.empty() || text.size() > kMaxPackageLength) return false;
    for (unsigned char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::vector<CrossPromotionApp> CrossPromotionFeed::Parse(const std::string& text,
                                                         const std::string& source) {
    Json doc;
    try {
        doc = JsonReader::Parse(text);
    } catch (const JsonReadError& e) {
        throw std::runtime_error(source + ": " + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error(source + ": expected a JSON object");
    std::vector<CrossPromotionApp> apps;
    // No "Apps" array means an empty feed, not an error.
    if (!doc.contains("Apps") || !doc["Apps"].is_array()) return apps;
    const Json& list = doc["Apps"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The limit counts kept entries, so dropped ones use up no room: with 70 elements of which
        // 6 are dropped, all 64 others are kept and no warning appears.
        if (apps.size() == kMaxEntries) {
            Log::Warning(source + ": more than " + std::to_string(kMaxEntries) +
                         " apps; the rest are left out");
            break;
        }
        CrossPromotionApp app{Member(list[i], "appimage"), Member(list[i], "apppackage")};
        const std::string where = source + ": Apps[" + std::to_string(i) + "]";
        if (!IsPackageIdentifier(app.apppackage)) {
            Log::Warning(where + ": apppackage " + Shown(app.apppackage) +
                         " is not a package identifier; the entry is left out");
            continue;
        }
        if (!IsWebAddress(app.appimage)) {
            Log::Warning(where + ": appimage " + Shown(app.appimage) +
                         " is not a web address; the entry is left out");
            continue;
        }
        apps.push_back(std::move(app));
    }
    return apps;
}

}  // namespace sw::game
