#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"

namespace sw {

/// Checks a link before anything opens it: http and https pass as they are; the store's
/// scheme "market://details?id=PACKAGE" becomes `storeWebDetails` + "?id=PACKAGE"; anything
/// else (other schemes, spaces, control characters, quotes) is refused with `why` set.
std::optional<std::string> OpenableUrl(const std::string& url, const std::string& storeWebDetails,
                                       std::string& why);

/// Opens web links for the player. Implementations never pass a link through a shell.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    /// Opens `url` (already checked by OpenableUrl); false when it could not be opened.
    virtual bool Open(const std::string& url) = 0;
};

/// Headless and tests: remembers every link and writes it to the trace as "url <link>".
class RecordingUrlOpener final : public UrlOpener {
  public:
    explicit RecordingUrlOpener(EventTrace* trace = nullptr) : trace_(trace) {}
    bool Open(const std::string& url) override {
        opened_.push_back(url);
        if (trace_) trace_->Emit("url " + url);
        return true;
    }
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    EventTrace* trace_;
    std::vector<std::string> opened_;
};

}  // namespace sw
