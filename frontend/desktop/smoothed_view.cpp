#include "frontend/desktop/smoothed_view.hpp"
#include "frontend/desktop/gl_api.hpp"

#include <stdexcept>
#include <string>

namespace sw {
namespace {

constexpr const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Finds the direction of an edge from the lumas of the four diagonal neighbours and
// blends along it; flat areas (almost all of a frame) stop after five taps.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uView;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uView, vUv).rgb;
    float lm = Luma(m);
    float nw = Luma(texture(uView, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
    float ne = Luma(texture(uView, vUv + vec2(1.0, -1.0) * uTexel).rgb);
    float sw = Luma(texture(uView, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
    float se = Luma(texture(uView, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.05, hi * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uView, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uView, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uView, vUv - dir * 0.5).rgb + texture(uView, vUv + dir * 0.5).rgb);
    float lb = Luma(b);
    fragColor = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

}  // namespace

SmoothedView::SmoothedView() : program_("edge smoothing", kVertex, kFragment) {
    glGenVertexArrays(1, &vao_);
}

SmoothedView::~SmoothedView() {
    Release();
    glDeleteVertexArrays(1, &vao_);
}

void SmoothedView::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    size_ = {0, 0};
}

void SmoothedView::Bind(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    if (size != size_) {
        Release();
        size_ = size;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            throw std::runtime_error("smoothed 3D view target of " + std::to_string(size.x) + "x" +
                                     std::to_string(size.y) + " is not complete (status " +
                                     std::to_string(status) + ")");
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void SmoothedView::ResolveToWindow(glm::ivec2 window) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    program_.Set("uView", 0);
    program_.Set("uTexel", glm::vec2(1.0f / size_.x, 1.0f / size_.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindSampler(0, 0);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace sw
