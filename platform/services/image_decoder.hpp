#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sw {

/// A decoded picture: RGBA, 8 bits a channel, rows from the top.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Decodes downloaded image bytes. Only PNG and JPEG are taken; the size is read from the
/// header first, so a picture wider or higher than `maxSide` pixels is refused before any
/// pixel memory is spent on it. False with `error` set when the bytes are not such a
/// picture; never throws.
bool DecodeImage(const std::string& bytes, int maxSide, DecodedImage& out, std::string& error);

}  // namespace sw
