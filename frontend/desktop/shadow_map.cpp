#include "frontend/desktop/shadow_map.hpp"

#include <epoxy/gl.h>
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
    framebuffer_ = texture_ = 0;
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
    constexpr float kDepth = 400.0f;  // metres along the light: tall ramps still cast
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
    return glm::orthoLH_NO(centre.x - h, centre.x + h, centre.y - h, centre.y + h,
                           f.z - kDepth * 0.5f, f.z + kDepth * 0.5f) *
           view;
}

}  // namespace sw
