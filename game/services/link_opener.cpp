/*
 * Checks a link, then hands the address that OpenableUrl returned, not the caller's text, to the
 * device's opener; each way of failing logs its own reason and returns false.
 */
#include "game/services/link_opener.hpp"

#include "game/services/maker_links.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/services/url_opener.hpp"

namespace sw::game {

bool OpenLink(Engine& engine, const std::string& url) {
    const MakerLinks* links = engine.Service<MakerLinks>();
    // Stands in when no MakerLinks service is installed, so store links still have a web page to
    // resolve to.
    const MakerLinks defaults;
    std::string why;
    const auto openable = OpenableUrl(url, (links ? *links : defaults).storeWebDetails, why);
    if (!openable) {
        Log::Warning("link \"" + url + "\" not opened: " + why);
        return false;
    }
    UrlOpener* opener = engine.Service<UrlOpener>();
    if (!opener) {
        Log::Warning("link " + *openable + " not opened: no URL opener on this device");
        return false;
    }
    if (!opener->Open(*openable)) {
        Log::Warning("link " + *openable + " could not be opened");
        return false;
    }
    return true;
}

}  // namespace sw::game
