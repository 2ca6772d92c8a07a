#pragma once

#include "platform/services/url_opener.hpp"

namespace sw {

/// Opens checked links in the desktop's browser through SDL, which starts the desktop's
/// opener program directly, never through a shell.
class SdlUrlOpener final : public UrlOpener {
  public:
    bool Open(const std::string& url) override;
};

}  // namespace sw
