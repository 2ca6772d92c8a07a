#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace sw {

/// A stretch of text with one style.
struct TextRun {
    std::string text;
    glm::vec4 color{1.0f};
    bool bold = false;
    float sizeScale = 1.0f;  ///< relative to the component's font size
};

/// Splits styled text into runs: <b>..</b>, <color=#RRGGBB[AA]> or <color=name>..</color>,
/// <size=N>..</size> (N in canvas units, or N% of the base size), <i>..</i> (drawn
/// upright). Unknown or unclosed tags are shown as written, as the player would want to
/// see a typo rather than lose text.
std::vector<TextRun> ParseMarkup(const std::string& text, glm::vec4 baseColor, float baseSize);

/// A colour written "#RGB", "#RRGGBB", "#RRGGBBAA" or as a common name ("red", "white",
/// "yellow", ...); false when it is neither.
bool ParseColor(const std::string& text, glm::vec4& out);

}  // namespace sw
