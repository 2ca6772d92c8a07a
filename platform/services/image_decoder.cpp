#include "platform/services/image_decoder.hpp"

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
