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

// Finds the direction of an edge from the 2 x 2 view pixels round the point and blends
// along it. A software rasteriser runs both sides of a branch for every pixel, so there is
// no early out for flat areas: every window pixel pays one gather and three filtered
// lookups, and flat ones blend with a weight of nought. Green stands in for luma: it
// carries most of it, and one gather fetches all four. Only the narrow blend along the
// edge: a wider one smeared small print such as the cars' numbers.
constexpr const char* kFragment = R"(#version 330 core
#extension GL_ARB_gpu_shader5 : enable
in vec2 vUv;
uniform sampler2D uView;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
#ifdef GL_ARB_gpu_shader5
    vec4 g = textureGather(uView, vUv, 1);  // (0, 1), (1, 1), (1, 0), (0, 0)
#else
    vec4 g = vec4(texture(uView, vUv + vec2(-0.5, 0.5) * uTexel).g,
                  texture(uView, vUv + vec2(0.5, 0.5) * uTexel).g,
                  texture(uView, vUv + vec2(0.5, -0.5) * uTexel).g,
                  texture(uView, vUv + vec2(-0.5, -0.5) * uTexel).g);
#endif
    float nw = g.w, ne = g.z, sw = g.x, se = g.y;
    vec3 m = texture(uView, vUv).rgb;
    float lo = min(min(nw, ne), min(sw, se));
    float hi = max(max(nw, ne), max(sw, se));
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uView, vUv - dir * (1.0 / 6.0)).rgb +
                    texture(uView, vUv + dir * (1.0 / 6.0)).rgb);
    float edge = step(max(0.05, hi * 0.125), hi - lo);
    fragColor = vec4(mix(m, a, edge), 1.0);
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
