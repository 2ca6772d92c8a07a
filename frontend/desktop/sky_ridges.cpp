#include "frontend/desktop/sky_ridges.hpp"

#include "frontend/desktop/gl_api.hpp"

#include <algorithm>
#include <cmath>

namespace sw {
namespace {

constexpr float kTwoPi = 6.28318531f;

float Ridge(float a, float base, float seed) {
    return base + 0.022f * std::sin(a * 3.0f + seed) + 0.012f * std::sin(a * 7.0f + seed * 2.3f) +
           0.005f * std::sin(a * 19.0f + seed * 5.1f);
}

}  // namespace

SkyRidges::~SkyRidges() {
    if (texture_) glDeleteTextures(1, &texture_);
}

glm::vec2 SkyRidges::At(float heading) {
    // The near range turns a little faster, so its peaks do not line up with the far one's.
    return {Ridge(heading, 0.05f, 1.7f), Ridge(heading * 1.3f, 0.025f, 4.1f)};
}

std::vector<glm::vec2> SkyRidges::Table(int texels) {
    std::vector<glm::vec2> out(static_cast<size_t>(std::max(texels, 1)));
    const float n = static_cast<float>(out.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = At(((static_cast<float>(i) + 0.5f) / n - 0.5f) * kTwoPi);
    return out;
}

unsigned SkyRidges::texture() {
    if (texture_) return texture_;
    const std::vector<glm::vec2> table = Table(kTexels);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG32F, kTexels, 1, 0, GL_RG, GL_FLOAT, table.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The far range closes on itself round the circle; the near one meets itself with a step
    // where the heading wraps (towards -x), which the wrap only softens over one texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture_;
}

}  // namespace sw
