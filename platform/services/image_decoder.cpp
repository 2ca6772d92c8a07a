#include "platform/services/image_decoder.hpp"

#include <algorithm>
#include <climits>
#include <cstring>

// stb_image is compiled here and only here, for the two formats the feeds carry: every
// other decoder it has is code a hostile file could reach for nothing.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace sw {
namespace {

bool IsPng(const std::string& b) {
    return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
}

bool IsJpeg(const std::string& b) {
    return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF &&
           static_cast<unsigned char>(b[1]) == 0xD8 && static_cast<unsigned char>(b[2]) == 0xFF;
}

// The stb_image we build on trusts a Huffman table's symbol count and writes past its
// tables when a file claims more than 256 symbols (fixed upstream after this release).
// Such tables are looked for wherever stb could take one, at every FF C4 of the file: where
// its decoder resumes after a scan cannot be foretold from outside, and in a well-formed
// file FF C4 stands nowhere but at a table (the scan data stuffs every FF with a 00).
bool JpegTablesFit(const std::string& b, std::string& error) {
    const auto byte = [&](std::size_t i) -> std::size_t {
        // stb reads zeros past the end of the file.
        return i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    };
    for (std::size_t at = b.find("\xFF\xC4"); at != std::string::npos;
         at = b.find("\xFF\xC4", at + 1)) {
        const std::size_t end = std::min(at + 2 + (byte(at + 2) << 8 | byte(at + 3)), b.size());
        for (std::size_t t = at + 4; t < end;) {
            std::size_t symbols = 0;
            for (std::size_t i = 1; i <= 16; ++i) symbols += byte(t + i);
            if (symbols > 256) {
                error = "unreadable picture: a Huffman table of " + std::to_string(symbols) +
                        " symbols (at most 256)";
                return false;
            }
            t += 17 + symbols;
        }
    }
    return true;
}

}  // namespace

bool DecodeImage(const std::string& bytes, int maxSide, DecodedImage& out, std::string& error) {
    out = {};
    if (!IsPng(bytes) && !IsJpeg(bytes)) {
        error = "not a PNG or JPEG picture";
        return false;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "picture file too large";
        return false;
    }
    if (IsJpeg(bytes) && !JpegTablesFit(bytes, error)) return false;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("unreadable picture: ") + stbi_failure_reason();
        return false;
    }
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        error = "picture of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels is larger than " + std::to_string(maxSide) + "x" + std::to_string(maxSide);
        return false;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        error = std::string("unreadable picture: ") + stbi_failure_reason();
        return false;
    }
    out.width = width;
    out.height = height;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace sw
