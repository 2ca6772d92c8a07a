/*
 * Takes a picture of what was drawn and stores it on disk. OpenGL's pixels land in a tightly
 * packed RGBA buffer, are turned upright and made opaque, then go to stb's PNG writer. The
 * functions share no state: picture and file name pass through the caller.
 */
#include "frontend/desktop/screenshot.hpp"
#include "frontend/desktop/gl_api.hpp"

#include <stb_image_write.h>

#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace sw {

Screenshot ReadFramebuffer(glm::ivec2 size) {
    Screenshot shot;
    shot.width = size.x;
    shot.height = size.y;
    shot.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
    // Rows follow one another without padding, as the flip's row step and the PNG stride of width
    // * 4 expect.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, shot.rgba.data());
    // GL reads bottom row first; pictures are stored top row first.
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<std::uint8_t> line(row);
    // At height 5, rows 0 and 4 and then 1 and 3 change places, and row 2 stays.
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* a = &shot.rgba[y * row];
        std::uint8_t* b = &shot.rgba[(size.y - 1 - y) * row];
        std::copy(a, a + row, line.data());
        std::copy(b, b + row, a);
        std::copy(line.data(), line.data() + row, b);
    }
    // The window has no use for alpha; keep the picture opaque.
    for (size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
    return shot;
}

void SavePng(const Screenshot& shot, const std::string& file) {
    const std::filesystem::path path(file);
    std::error_code ec;
    // A folder that cannot be made does not throw here, as the error goes into ec; the write below
    // then fails instead.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!stbi_write_png(file.c_str(), shot.width, shot.height, 4, shot.rgba.data(),
                        shot.width * 4)) {
        throw std::runtime_error("screenshot " + file + ": cannot be written");
    }
}

std::string NextScreenshotPath(const std::string& dataDir) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const auto dir = std::filesystem::path(dataDir) / "screenshots";
    std::string candidate = (dir / (std::string("stuntway-") + stamp + ".png")).string();
    // A second shot within the same second gets "-2". No file is made here, so a name counts as
    // taken only once something is saved under it.
    for (int n = 2; std::filesystem::exists(candidate); ++n) {
        candidate =
            (dir / (std::string("stuntway-") + stamp + "-" + std::to_string(n) + ".png")).string();
    }
    return candidate;
}

}  // namespace sw
