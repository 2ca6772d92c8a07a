/*
 * Bakes a TrueType font's glyphs into single-channel OpenGL textures and turns UTF-8 text into
 * textured quads. The constructor reads and checks the file, derives the vertical metrics and
 * packs the small bake; Place packs the large one from the font bytes kept in memory. Place and
 * Measure both decode with DecodeUtf8 and look glyphs up through Impl::Find, so a code point
 * outside the baked ranges shows as a question mark and counts with its width. Construction, Place
 * and destruction can make GL calls, while Measure works from stored advances alone.
 */
#include "frontend/desktop/font_atlas.hpp"
#include "frontend/desktop/gl_api.hpp"

#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace sw {
namespace {

// Each range needs a test in Find, an array in Bake and an entry in Pack. The low one has to keep
// '?', which is Find's fallback.
constexpr int kFirstLow = 32, kCountLow = 95;         // ' '..'~'
constexpr int kFirstHigh = 160, kCountHigh = 96;      // Latin-1 supplement
constexpr int kFirstArrow = 0x2190, kCountArrow = 4;  // ← ↑ → ↓, for key help
const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";

// Body text is baked small and oversampled, which keeps it sharp when drawn a little
// smaller than baked; titles and labels that grow in come from a second, large bake so
// they are never magnified far past their pixels. The large one is baked at its first use:
// most screens show no text that big.
struct BakeLayout {
    float size;      // pixels
    int width, height;
    int oversample;
};
// Index 0 must stay the small bake: the constructor packs it, and Measure and BakeFor work from
// its size.
constexpr BakeLayout kBakes[2] = {{48.0f, 1024, 1024, 2}, {128.0f, 2048, 1024, 1}};

}  // namespace

struct FontAtlas::Impl {
    // A texture of 0 marks a bake that is not packed yet; Place tests this before it reads the
    // glyph tables.
    struct Bake {
        stbtt_packedchar low[kCountLow];
        stbtt_packedchar high[kCountHigh];
        stbtt_packedchar arrows[kCountArrow];
        unsigned texture = 0;
    };
    std::string path;
    std::vector<unsigned char> file;
    Bake bakes[2];

    // Never returns null. U+00E9 (233) gives high[73], U+2192 gives arrows[2], and U+FFFD from a
    // broken sequence falls through to low[31], the '?'.
    const stbtt_packedchar* Find(const Bake& bake, std::uint32_t cp) const {
        if (cp >= static_cast<std::uint32_t>(kFirstLow) &&
            cp < static_cast<std::uint32_t>(kFirstLow + kCountLow))
            return &bake.low[cp - kFirstLow];
        if (cp >= static_cast<std::uint32_t>(kFirstHigh) &&
            cp < static_cast<std::uint32_t>(kFirstHigh + kCountHigh))
            return &bake.high[cp - kFirstHigh];
        if (cp >= static_cast<std::uint32_t>(kFirstArrow) &&
            cp < static_cast<std::uint32_t>(kFirstArrow + kCountArrow))
            return &bake.arrows[cp - kFirstArrow];
        return &bake.low['?' - kFirstLow];
    }
    void Pack(int index);
};

// The texture is created only once packing has succeeded, so a throw leaves it 0. On return it is
// still bound to GL_TEXTURE_2D on the active unit.
void FontAtlas::Impl::Pack(int index) {
    const BakeLayout& layout = kBakes[index];
    Bake& bake = bakes[index];
    std::vector<unsigned char> pixels(static_cast<size_t>(layout.width) * layout.height);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), layout.width, layout.height, 0, 1, nullptr)) {
        throw std::runtime_error("font " + path + ": cannot start packing glyphs");
    }
    stbtt_PackSetOversampling(&pack, layout.oversample, layout.oversample);
    // Zeroing leaves the code point array pointer null, which makes stb_truetype use the first
    // code point and the count instead.
    stbtt_pack_range ranges[3] = {};
    ranges[0].font_size = layout.size;
    ranges[0].first_unicode_codepoint_in_range = kFirstLow;
    ranges[0].num_chars = kCountLow;
    ranges[0].chardata_for_range = bake.low;
    ranges[1].font_size = layout.size;
    ranges[1].first_unicode_codepoint_in_range = kFirstHigh;
    ranges[1].num_chars = kCountHigh;
    ranges[1].chardata_for_range = bake.high;
    ranges[2].font_size = layout.size;
    ranges[2].first_unicode_codepoint_in_range = kFirstArrow;
    ranges[2].num_chars = kCountArrow;
    ranges[2].chardata_for_range = bake.arrows;
    const int packed = stbtt_PackFontRanges(&pack, file.data(), 0, ranges, 3);
    // Ends before the check so that the packer's working memory is freed on the throwing path too.
    stbtt_PackEnd(&pack);
    if (!packed) {
        throw std::runtime_error("font " + path + ": glyphs at " +
                                 std::to_string(static_cast<int>(layout.size)) +
                                 " px do not fit the atlas");
    }
    // Coverage only, read back as white with that alpha, so text takes any colour by
    // vertex tint at a quarter of the memory of a full colour atlas.
    glGenTextures(1, &bake.texture);
    glBindTexture(GL_TEXTURE_2D, bake.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, layout.width, layout.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The limit is 48 * 1.2 = 57.6 px: 57 px text uses the small bake, 58 px the large one.
int FontAtlas::BakeFor(float pixelSize) {
    // The small bake's oversampling holds up to a little past its size.
    return pixelSize > kBakes[0].size * 1.2f ? 1 : 0;
}

float FontAtlas::BakeSize(int bake) {
    return kBakes[bake].size;
}

std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // Lead bits 110, 1110 and 11110 announce one, two and three further bytes; a stray
        // continuation byte matches none and gives -1.
        const int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) |
        // 0x29 gives 233, U+00E9.
        std::uint32_t cp = c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // A bad sequence skips its lead byte alone, so C3 41 yields U+FFFD and then 'A' rather
        // than losing the letter.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::string FontAtlas::PathFor(const std::string& fontName, bool bold) {
    std::string name = fontName.empty() ? "DejaVuSans" : fontName;
    // "DejaVuSansMono" with bold becomes "DejaVuSansMono-Bold", while a name that already contains
    // "Bold" is left as it is.
    if (bold && name.find("Bold") == std::string::npos) name += "-Bold";
    const std::string path = std::string(kFontDir) + name + ".ttf";
    if (std::filesystem::exists(path)) return path;
    return std::string(kFontDir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

FontAtlas::FontAtlas(const std::string& path) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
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
    // Scaling to a height of one pixel gives metrics that Ascent and Descent need only multiply by
    // the pixel size. The font's descent is negative below the baseline, hence the sign change.
    const float scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
    ascent_ = ascent * scale;
    descent_ = -descent * scale;
    impl_->Pack(0);
    texture_ = impl_->bakes[0].texture;
}

FontAtlas::~FontAtlas() {
    for (const Impl::Bake& bake : impl_->bakes) {
        if (bake.texture) glDeleteTextures(1, &bake.texture);
    }
}

float FontAtlas::Measure(const std::string& text, float pixelSize) const {
    // Advances are unhinted, so the small bake's stand for every size.
    float width = 0;
    for (std::uint32_t cp : DecodeUtf8(text)) width += impl_->Find(impl_->bakes[0], cp)->xadvance;
    return width * pixelSize / kBakes[0].size;
}

void FontAtlas::Place(const std::string& text, float pixelSize, glm::vec2& pen,
                      std::vector<PlacedGlyph>& out) const {
    const int index = BakeFor(pixelSize);
    // Packing from a const method compiles because constness does not reach through the impl_
    // pointer. This first use changes the bound texture and can throw.
    if (!impl_->bakes[index].texture) impl_->Pack(index);
    const Impl::Bake& bake = impl_->bakes[index];
    const BakeLayout& layout = kBakes[index];
    const float k = pixelSize / layout.size;
    const glm::vec2 atlas(static_cast<float>(layout.width), static_cast<float>(layout.height));
    for (std::uint32_t cp : DecodeUtf8(text)) {
        const stbtt_packedchar* g = impl_->Find(bake, cp);
        // A glyph with no width in the atlas adds no quad but still moves the pen.
        if (g->x1 > g->x0) {
            PlacedGlyph p;
            // The offsets are in baked pixels, with oversampling already divided out, whereas x0
            // to y1 count atlas texels. The quad's size therefore comes from the offsets, and the
            // texel box serves only for the UVs.
            p.min = pen + glm::vec2(g->xoff, g->yoff) * k;
            p.max = pen + glm::vec2(g->xoff2, g->yoff2) * k;
            p.uvMin = glm::vec2(g->x0, g->y0) / atlas;
            p.uvMax = glm::vec2(g->x1, g->y1) / atlas;
            p.texture = bake.texture;
            out.push_back(p);
        }
        pen.x += g->xadvance * k;
    }
}

}  // namespace sw
