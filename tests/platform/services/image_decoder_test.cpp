// Downloaded picture bytes: what decodes, and what is refused without a crash.
#include "platform/services/image_decoder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace sw {
namespace {

// Reads a picture from the source tree in binary mode, so no byte is translated. A file that
// cannot be opened gives an empty string, not an error.
std::string Promo(const std::string& name) {
    std::ifstream in(std::string(STUNTWAY_SOURCE_DIR) + "/data/remote/promo/" + name,
                     std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(ImageDecoder, PngAndJpegDecodeAndEverythingElseIsRefusedWithAReason) {
    const std::string png = Promo("trucks.png");
    const std::string jpeg = Promo("bikes.jpg");
    // A picture that could not be opened reads as empty; stopping here keeps the replace at byte
    // 16 below from throwing on so short a string.
    ASSERT_GT(png.size(), 100u);
    // The PNG's header claims 40000 × 180 pixels (its IHDR width, big-endian at byte 16).
    std::string wide = png;
    // The length 4 is passed because the bytes start with a NUL, where a plain literal would end.
    // 0x9c40 is 156 * 256 + 64 = 40000.
    wide.replace(16, 4, std::string("\x00\x00\x9c\x40", 4));
    // In the last row the counts 0xFF and 0x6C add up to 255 + 108 = 363 symbols; the fourteen
    // zero bytes complete the sixteen counts of a JPEG Huffman table.
    const struct {
        const char* name;
        std::string bytes;
        const char* error;  // null: decodes to 320 × 180
    } cases[] = {
        {"png", png, nullptr},
        {"jpeg", jpeg, nullptr},
        {"empty", "", "not a PNG or JPEG"},
        {"html error page", "<html>404</html>", "not a PNG or JPEG"},
        {"gif", "GIF89a\x01\x00\x01\x00", "not a PNG or JPEG"},
        {"png cut short", png.substr(0, 120), "unreadable picture"},
        {"jpeg header only", jpeg.substr(0, 4), "unreadable picture"},
        {"too wide", wide, "larger than 2048x2048"},
        // A Huffman table claiming 363 symbols would be written past its end.
        {"jpeg table overflow",
         std::string("\xFF\xD8\xFF\xC4\x00\x13\x00\xFF\x6C", 9) + std::string(14, '\0'),
         "a Huffman table of 363 symbols"},
    };
    for (const auto& c : cases) {
        DecodedImage image;
        std::string error;
        const bool ok = DecodeImage(c.bytes, 2048, image, error);
        EXPECT_EQ(ok, c.error == nullptr) << c.name << ": " << error;
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
            EXPECT_TRUE(image.rgba.empty()) << c.name;
        } else {
            EXPECT_EQ(image.width, 320) << c.name;
            EXPECT_EQ(image.height, 180) << c.name;
            EXPECT_EQ(image.rgba.size(), 320u * 180u * 4u) << c.name;
            // Byte 3 is the first pixel's alpha. JPEG carries none, so the decoder has to fill it
            // in.
            EXPECT_EQ(image.rgba[3], 255) << c.name << ": opaque";
        }
    }
}

}  // namespace
}  // namespace sw
