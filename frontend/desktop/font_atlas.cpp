#include "frontend/desktop/font_atlas.hpp"
#include "frontend/desktop/gl_api.hpp"

#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace sw {
namespace {

constexpr int kAtlasSize = 1024;
constexpr float kBakeSize = 48.0f;                    // pixels; drawn sizes scale from it
constexpr int kFirstLow = 32, kCountLow = 95;         // ' '..'~'
constexpr int kFirstHigh = 160, kCountHigh = 96;      // Latin-1 supplement
constexpr int kFirstArrow = 0x2190, kCountArrow = 4;  // ← ↑ → ↓, for key help
const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";

}  // namespace

struct FontAtlas::Impl {
    std::vector<unsigned char> file;
    stbtt_packedchar low[kCountLow];
    stbtt_packedchar high[kCountHigh];
    stbtt_packedchar arrows[kCountArrow];

    const stbtt_packedchar* Find(std::uint32_t cp) const {
        if (cp >= static_cast<std::uint32_t>(kFirstLow) &&
            cp < static_cast<std::uint32_t>(kFirstLow + kCountLow))
            return &low[cp - kFirstLow];
        if (cp >= static_cast<std::uint32_t>(kFirstHigh) &&
            cp < static_cast<std::uint32_t>(kFirstHigh + kCountHigh))
            return &high[cp - kFirstHigh];
        if (cp >= static_cast<std::uint32_t>(kFirstArrow) &&
            cp < static_cast<std::uint32_t>(kFirstArrow + kCountArrow))
            return &arrows[cp - kFirstArrow];
        return &low['?' - kFirstLow];
    }
};

std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        const int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        std::uint32_t cp = c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::string FontAtlas::PathFor(const std::string& fontName, bool bold) {
    std::string name = fontName.empty() ? "DejaVuSans" : fontName;
    if (bold && name.find("Bold") == std::string::npos) name += "-Bold";
    const std::string path = std::string(kFontDir) + name + ".ttf";
    if (std::filesystem::exists(path)) return path;
    return std::string(kFontDir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

FontAtlas::FontAtlas(const std::string& path) : impl_(std::make_unique<Impl>()) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("font " + path + ": cannot be opened (install fonts-dejavu-core)");
    impl_->file.assign(std::istreambuf_iterator<char>(in), {});
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, impl_->file.data(),
                        stbtt_GetFontOffsetForIndex(impl_->file.data(), 0))) {
        throw std::runtime_error("font " + path + ": not a TrueType font");
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
    ascent_ = ascent * scale;
    descent_ = -descent * scale;

    std::vector<unsigned char> pixels(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) {
        throw std::runtime_error("font " + path + ": cannot start packing glyphs");
    }
    stbtt_PackSetOversampling(&pack, 2, 2);  // smoother when drawn smaller than baked
    stbtt_pack_range ranges[3] = {};
    ranges[0].font_size = kBakeSize;
    ranges[0].first_unicode_codepoint_in_range = kFirstLow;
    ranges[0].num_chars = kCountLow;
    ranges[0].chardata_for_range = impl_->low;
    ranges[1].font_size = kBakeSize;
    ranges[1].first_unicode_codepoint_in_range = kFirstHigh;
    ranges[1].num_chars = kCountHigh;
    ranges[1].chardata_for_range = impl_->high;
    ranges[2].font_size = kBakeSize;
    ranges[2].first_unicode_codepoint_in_range = kFirstArrow;
    ranges[2].num_chars = kCountArrow;
    ranges[2].chardata_for_range = impl_->arrows;
    const int packed = stbtt_PackFontRanges(&pack, impl_->file.data(), 0, ranges, 3);
    stbtt_PackEnd(&pack);
    if (!packed) throw std::runtime_error("font " + path + ": glyphs do not fit the atlas");

    // White glyphs with coverage in alpha, so text takes any colour by vertex tint.
    std::vector<unsigned char> rgba(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = pixels[i];
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

float FontAtlas::Measure(const std::string& text, float pixelSize) const {
    float width = 0;
    for (std::uint32_t cp : DecodeUtf8(text)) width += impl_->Find(cp)->xadvance;
    return width * pixelSize / kBakeSize;
}

void FontAtlas::Place(const std::string& text, float pixelSize, glm::vec2& pen,
                      std::vector<PlacedGlyph>& out) const {
    const float k = pixelSize / kBakeSize;
    for (std::uint32_t cp : DecodeUtf8(text)) {
        const stbtt_packedchar* g = impl_->Find(cp);
        if (g->x1 > g->x0) {
            PlacedGlyph p;
            p.min = pen + glm::vec2(g->xoff, g->yoff) * k;
            p.max = pen + glm::vec2(g->xoff2, g->yoff2) * k;
            p.uvMin = glm::vec2(g->x0, g->y0) / static_cast<float>(kAtlasSize);
            p.uvMax = glm::vec2(g->x1, g->y1) / static_cast<float>(kAtlasSize);
            out.push_back(p);
        }
        pen.x += g->xadvance * k;
    }
}

}  // namespace sw
