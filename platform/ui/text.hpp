#pragma once

#include <string>

#include "platform/ui/graphic.hpp"

namespace sw {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

/// The plain UI text: one font, one size, one colour. Kept a separate kind from
/// StyledText because game code treats the two differently.
class Text : public Graphic {
  public:
    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 14;  ///< canvas units
    TextAlignment alignment = TextAlignment::Left;
};

}  // namespace sw
