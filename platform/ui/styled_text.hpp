#pragma once

#include <string>

#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"

namespace sw {

/// The styled UI text: outline, face colour and inline style tags (<b>, <color=#...>).
/// Deliberately not a Text: code asking for a plain text must not find this one.
class StyledText : public Graphic {
  public:
    std::string text;
    std::string font = "DejaVuSans";
    float fontSize = 36.0f;  ///< canvas units
    TextAlignment alignment = TextAlignment::Center;
    bool richText = true;  ///< style tags are read, not shown
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;  ///< fraction of the glyph size, 0..1
};

}  // namespace sw
