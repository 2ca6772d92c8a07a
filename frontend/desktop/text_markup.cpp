/*
 * Turns tagged text into styled runs with a single left-to-right scan and a stack of styles. Plain
 * characters gather in a buffer, and the buffer becomes a run in the style on top of the stack
 * just before that style changes and once more at the end. An opening tag pushes a changed copy of
 * the top style, and its matching close pops it. Colour values go through ParseColor, which leaves
 * its output untouched when it returns false.
 */
#include "frontend/desktop/text_markup.hpp"

#include <cstdlib>
#include <map>

namespace sw {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Style {
    glm::vec4 color;
    bool bold;
    float sizeScale;
    std::string tag;  // the tag that opened it, for matching the close
};

}  // namespace

bool ParseColor(const std::string& text, glm::vec4& out) {
    static const std::map<std::string, glm::vec4> kNames = {
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    if (auto it = kNames.find(text); it != kNames.end()) {
        out = it->second;
        return true;
    }
    // The shortest hex form is "#RGB", four characters; lengths that fit no form, such as five
    // digits, fall through to the final false.
    if (text.size() < 4 || text[0] != '#') return false;
    const std::string hex = text.substr(1);
    for (char c : hex) {
        if (HexDigit(c) < 0) return false;
    }
    auto pair = [&](size_t i) { return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
    if (hex.size() == 3) {
        // One digit over 15 equals the doubled pair over 255: 8 gives 8/15, the same as 0x88 =
        // 136/255.
        out = {HexDigit(hex[0]) / 15.0f, HexDigit(hex[1]) / 15.0f, HexDigit(hex[2]) / 15.0f, 1.0f};
        return true;
    }
    if (hex.size() == 6 || hex.size() == 8) {
        out = {pair(0), pair(2), pair(4), hex.size() == 8 ? pair(6) : 1.0f};
        return true;
    }
    return false;
}

std::vector<TextRun> ParseMarkup(const std::string& text, glm::vec4 baseColor, float baseSize) {
    std::vector<TextRun> runs;
    // The bottom entry is the base style and is never popped, so stack.back() is always valid.
    std::vector<Style> stack{{baseColor, false, 1.0f, ""}};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        const Style& s = stack.back();
        runs.push_back({current, s.color, s.bold, s.sizeScale});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            current += text[i++];
            continue;
        }
        const size_t close = text.find('>', i);
        if (close == std::string::npos) {
            current += text.substr(i);
            break;
        }
        const std::string tag = text.substr(i + 1, close - i - 1);
        Style next = stack.back();
        bool understood = true;
        if (!tag.empty() && tag[0] == '/') {
            const std::string name = tag.substr(1);
            // Only the innermost open tag can be closed, so in "<b><i></b>" the "</b>" stays as
            // text. The size check also keeps "</>" from matching the base style's empty tag.
            if (stack.size() > 1 && stack.back().tag == name) {
                // Must come before the pop, since flush reads the style from the top of the stack.
                flush();
                stack.pop_back();
            } else {
                understood = false;
            }
        } else if (tag == "b" || tag == "i") {
            next.bold = next.bold || tag == "b";
            next.tag = tag;
        } else if (tag.rfind("color=", 0) == 0) {
            std::string value = tag.substr(6);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
                value = value.substr(1, value.size() - 2);
            understood = ParseColor(value, next.color);
            next.tag = "color";
        } else if (tag.rfind("size=", 0) == 0) {
            const std::string value = tag.substr(5);
            char* end = nullptr;
            const float n = std::strtof(value.c_str(), &end);
            understood = end != value.c_str() && n > 0;
            if (understood) {
                // Replaces any enclosing scale rather than multiplying it: with a base of 20, "30"
                // gives 1.5 and "50%" gives 0.5.
                next.sizeScale = (*end == '%') ? n / 100.0f : n / std::max(baseSize, 1.0f);
            }
            next.tag = "size";
        } else {
            understood = false;
        }
        if (!understood) {
            current += text.substr(i, close - i + 1);
        } else if (tag[0] != '/') {
            flush();
            stack.push_back(next);
        }
        i = close + 1;
    }
    flush();
    return runs;
}

}  // namespace sw
