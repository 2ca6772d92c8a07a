/*
 * Decides which links may be opened: forbidden characters are refused first, then a store link is
 * rewritten as a web address, and last the scheme is checked.
 */
#include "platform/services/url_opener.hpp"

namespace sw {

std::optional<std::string> OpenableUrl(const std::string& url, const std::string& storeWebDetails,
                                       std::string& why) {
    // Unsigned, so bytes from 0x80 up do not turn negative and count as control characters where
    // char is signed.
    for (unsigned char ch : url) {
        if (ch <= 0x20 || ch == 0x7f || ch == '"' || ch == '\'' || ch == '`' || ch == '\\') {
            why = "the link holds a space, a quote or a control character";
            return std::nullopt;
        }
    }
    const std::string store = "market://details?id=";
    if (url.rfind(store, 0) == 0) {
        const std::string package = url.substr(store.size());
        if (package.empty()) {
            why = "the store link names no package";
            return std::nullopt;
        }
        for (char ch : package) {
            const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                            (ch >= '0' && ch <= '9') || ch == '.' || ch == '_';
            if (!ok) {
                why = "the store link's package \"" + package + "\" is not a package name";
                return std::nullopt;
            }
        }
        // The built address goes through the same checks, so a bad `storeWebDetails` is refused
        // too.
        return OpenableUrl(storeWebDetails + "?id=" + package, storeWebDetails, why);
    }
    for (const char* scheme : {"https://", "http://"}) {
        const std::string s = scheme;
        if (url.rfind(s, 0) == 0 && url.size() > s.size()) return url;
    }
    why = "only http, https and store links are opened";
    return std::nullopt;
}

}  // namespace sw
