#include "frontend/desktop/shadow_map.hpp"
#include "frontend/desktop/gl_api.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <stdexcept>

namespace sw {

ShadowMap::~ShadowMap() {
    Resize(0);
}

void ShadowMap::Resize(int size) {
    if (size == size_) return;
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (rawSampler_) glDeleteSamplers(1, &rawSampler_);
    framebuffer_ = texture_ = rawSampler_ = 0;
    size_ = size;
    if (size <= 0) return;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Hardware comparison: a linear-filtered lookup returns a 2 x 2 percentage lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenSamplers(1, &rawSampler_);
    glSamplerParameteri(rawSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(rawSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(rawSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(rawSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(rawSampler_, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("shadow map of " + std::to_string(size) +
                                 " texels is not a complete framebuffer (status " +
                                 std::to_string(status) + ")");
    }
}

glm::mat4 ShadowMap::LightViewProjection(glm::vec3 focus, glm::vec3 sunDirection,
                                         float extent) const {
    const glm::vec3 dir = glm::normalize(sunDirection);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Casters stand between the sun and the track, receivers only a little beyond it: most
    // of the range lies sunward, so a tower's top is not clipped off its shadow.
    constexpr float kSunward = kDepthRange * 0.75f;
    // A light view fixed at the world origin; the box moves over it in whole texels, so
    // shadow edges do not shimmer as the camera moves.
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    const glm::vec3 f = glm::vec3(view * glm::vec4(focus, 1.0f));
    glm::vec2 centre(f);
    if (size_ > 0) {
        const float texel = extent / static_cast<float>(size_);
        centre = glm::floor(centre / texel) * texel;
    }
    const float h = extent * 0.5f;
    return glm::orthoLH_NO(centre.x - h, centre.x + h, centre.y - h, centre.y + h, f.z - kSunward,
                           f.z + (kDepthRange - kSunward)) *
           view;
}

glm::vec3 ShadowMap::Focus(const glm::vec3& eye, const glm::vec3& forward, float extent) {
    glm::vec3 ahead(forward.x, 0.0f, forward.z);
    const float length = glm::length(ahead);
    // Looking straight up or down: centre on the eye.
    ahead = length > 1e-3f ? ahead / length : glm::vec3(0.0f);
    // The track lies a little under a chase camera.
    constexpr float kBelowEye = 2.0f;
    return eye + ahead * (extent * 0.3f) - glm::vec3(0.0f, kBelowEye, 0.0f);
}

ShadowMap::Reach ShadowMap::ShadowReach(const glm::vec3& centre, float radius,
                                        const glm::vec3& sunDirection) {
    const float half = kReach * 0.5f;
    return {centre + glm::normalize(sunDirection) * half, radius + half};
}

bool ShadowMap::Casts(const glm::mat4& lightViewProjection, const glm::vec3& centre, float radius,
                      float extent) {
    // Half the square's side in the light's clip space is 1.
    const glm::vec4 c = lightViewProjection * glm::vec4(centre, 1.0f);
    const float reach = 1.0f + radius * 2.0f / extent;
    return std::abs(c.x) <= reach && std::abs(c.y) <= reach;
}

}  // namespace sw
