#pragma once

#include <string>

namespace sw::game {

/// The maker's web addresses behind the link buttons. Configuration values: the front end
/// installs the settings file's "links" over these defaults as an engine service.
struct MakerLinks {
    std::string developerPage = "https://play.google.com/store/apps/dev?id=stuntway-games";
    std::string facebookPage = "https://www.facebook.com/stuntwaygames";
    std::string instagramProfile = "https://www.instagram.com/stuntwaygames";
    std::string twitterProfile = "https://twitter.com/stuntwaygames";
    std::string youtubeChannel = "https://www.youtube.com/@stuntwaygames?sub_confirmation=1";
    std::string privacyPolicy = "https://stuntway.example.com/privacy";
    std::string termsOfUse = "https://stuntway.example.com/terms";
    /// The store's details page; "?id=" and a package identifier follow.
    std::string storeDetails = "https://play.google.com/store/apps/details";
    /// The store's own scheme ("market://details?id=...") opens this web page instead.
    std::string storeWebDetails = "https://play.google.com/store/apps/details";
};

}  // namespace sw::game
