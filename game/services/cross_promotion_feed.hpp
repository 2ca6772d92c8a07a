#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sw::game {

/// One promoted app of a cross-promotion feed.
struct CrossPromotionApp {
    std::string appimage;    ///< URL of its picture
    std::string apppackage;  ///< its package identifier (checked, safe in a store link)
};

/// A cross-promotion feed: a JSON object whose "Apps" array lists the promoted apps in
/// display order. Entries that could not be used safely are dropped with a log line.
class CrossPromotionFeed {
  public:
    static constexpr std::size_t kMaxPackageLength = 150;
    /// More entries than a page could ever show are cut here.
    static constexpr std::size_t kMaxEntries = 64;

    /// Letters, digits, '_' and '.', 1 to kMaxPackageLength characters: what store
    /// identifiers are made of, and nothing that could change the link it goes into.
    static bool IsPackageIdentifier(const std::string& text);

    /// True for an http:// or https:// address: feeds and their pictures come from the web,
    /// never from the player's own files.
    static bool IsWebAddress(const std::string& url);

    /// The usable entries of `text`, read from `source` (the feed's URL, for the log); an
    /// entry's picture must be a web address. Throws std::runtime_error when the text is
    /// not a JSON object.
    static std::vector<CrossPromotionApp> Parse(const std::string& text, const std::string& source);
};

}  // namespace sw::game
