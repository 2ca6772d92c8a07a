// A cross-promotion feed, as a server hands it over, and the pictures it points at.
#include <stdexcept>
#include <string>

#include "fuzz_target.hpp"
#include "game/services/cross_promotion_feed.hpp"
#include "platform/core/log.hpp"
#include "platform/services/image_decoder.hpp"

SW_FUZZ_TARGET("cross_promotion_feed") {
    static const bool quiet = (sw::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string text = sw::fuzz::Text(data, size);
    try {
        for (const auto& app :
             sw::game::CrossPromotionFeed::Parse(text, "https://feeds.example/menu.json")) {
            // Whatever got through must be safe to put into a store link.
            if (!sw::game::CrossPromotionFeed::IsPackageIdentifier(app.apppackage))
                __builtin_trap();
        }
    } catch (const std::runtime_error&) {
    }
    // The same bytes as a downloaded picture.
    sw::DecodedImage image;
    std::string error;
    sw::DecodeImage(text, 256, image, error);
    return 0;
}
