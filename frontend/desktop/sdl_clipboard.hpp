#pragma once

#include "platform/services/share_sheet.hpp"

namespace sw {

/// The desktop's clipboard through SDL (needs SDL's video part up).
class SdlClipboard final : public Clipboard {
  public:
    bool SetText(const std::string& text) override;
};

}  // namespace sw
