/*
 * Keeps an off-screen colour texture and depth buffer for the 3D view and draws the colour onto
 * the window with a single triangle. Bind makes the target on first use or on a change of size and
 * leaves it bound; the scene is then drawn, and BlitToWindow samples the result. Bind has to come
 * first, as the blit reads the texture and the size it set. The viewport for the scene is the
 * caller's to set, since only the blit sets one.
 */
#include "frontend/desktop/view_target.hpp"
#include "frontend/desktop/gl_api.hpp"

#include <stdexcept>
#include <string>

namespace sw {
namespace {

// One triangle over the whole window, its uv 0..1 across the visible part.
constexpr const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kStretch = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uView;
out vec4 fragColor;
void main() { fragColor = texture(uView, vUv); }
)";

}  // namespace

// Stretched by a draw of its own rather than glBlitFramebuffer: a software GL blits
// through a general path that saves and restores its whole state on the thread that
// feeds the rasterisers, where a plain draw of one triangle costs that thread less.
ViewTarget::ViewTarget() : ViewTarget("3D view", kStretch) {}

ViewTarget::ViewTarget(const char* name, const char* fragment)
    : name_(name), program_(name, kVertex, fragment) {
    // Holds no attributes, as the corners come from gl_VertexID, but a core profile context draws
    // nothing without a vertex array bound.
    glGenVertexArrays(1, &vao_);
}

ViewTarget::~ViewTarget() {
    Release();
    glDeleteVertexArrays(1, &vao_);
}

void ViewTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    // No bound size is ever zero, so this makes the next Bind build a new target.
    size_ = {0, 0};
}

void ViewTarget::Bind(glm::ivec2 size) {
    // A minimised window may report 0 by 0; at least one pixel keeps the storage valid and the
    // division for uTexel finite.
    size = glm::max(size, glm::ivec2(1));
    if (size != size_) {
        Release();
        size_ = size;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // Only level 0 exists, so the default minifying filter, which wants mipmaps, would leave
        // the texture incomplete.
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
            throw std::runtime_error(std::string(name_) + " target of " + std::to_string(size.x) +
                                     "x" + std::to_string(size.y) + " is not complete (status " +
                                     std::to_string(status) + ")");
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void ViewTarget::BlitToWindow(glm::ivec2 window) {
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
    // A sampler object left on unit 0 would override the filter and wrap modes set in Bind.
    glBindSampler(0, 0);
    glBindVertexArray(vao_);
    // The corners land at (-1, -1), (3, -1) and (-1, 3), and clipping cuts the triangle down to
    // the window.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace sw
