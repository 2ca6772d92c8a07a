/*
 * Collects quads as triangles in a CPU-side list and draws each run of one texture with a single
 * call. Begin sets the target size and empties the list; adding a quad with another texture
 * flushes the pending run first, which keeps the paint order. The caller must flush after the last
 * quad, since Begin drops what is still pending.
 */
#include "frontend/desktop/quad_batch.hpp"
#include "frontend/desktop/gl_api.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cstddef>

namespace sw {
namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

QuadBatch::QuadBatch() : program_("ui quads", kVertex, kFragment) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so the
    // buffer is bound before the attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::Begin(glm::ivec2 size) {
    // At least one pixel each way, because the projection in Flush divides by both.
    size_ = glm::max(size, glm::ivec2(1));
    vertices_.clear();
    texture_ = 0;
    quads_ = 0;
}

void QuadBatch::Add(unsigned texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                    glm::vec2 uvMax, glm::vec4 color) {
    const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    AddCorners(texture, corners, uvMin, uvMax, color);
}

void QuadBatch::AddCorners(unsigned texture, const glm::vec2 corners[4], glm::vec2 uvMin,
                           glm::vec2 uvMax, glm::vec4 color) {
    // Invisible quads leave before the texture check, so they neither break a batch nor count.
    if (color.w <= 0.0f) return;
    // Flush draws with texture_, so it must run before the new texture is stored.
    if (texture != texture_ && !vertices_.empty()) Flush();
    texture_ = texture;
    const Vertex a{corners[0], uvMin, color}, b{corners[1], {uvMax.x, uvMin.y}, color};
    const Vertex c{corners[2], uvMax, color}, d{corners[3], {uvMin.x, uvMax.y}, color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    ++quads_;
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    // The corners run clockwise on screen, which is back-facing by GL's default, so culling could
    // drop them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uProjection",
                 glm::ortho(0.0f, static_cast<float>(size_.x), static_cast<float>(size_.y), 0.0f));
    program_.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

}  // namespace sw
