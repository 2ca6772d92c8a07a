#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace sw {

/// An RGBA picture read back from the window, rows from the top.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Reads the bound framebuffer's `size` pixels (call after drawing, before the swap).
Screenshot ReadFramebuffer(glm::ivec2 size);
/// Writes a PNG, making missing folders; throws std::runtime_error naming the file.
void SavePng(const Screenshot& shot, const std::string& file);
/// A free name "screenshots/stuntway-YYYYmmdd-HHMMSS[-N].png" under `dataDir`.
std::string NextScreenshotPath(const std::string& dataDir);

}  // namespace sw
