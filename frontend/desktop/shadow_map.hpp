#pragma once

#include <glm/glm.hpp>

namespace sw {

/// A depth texture seen from the sun, covering a square of the world around the part of
/// the view nearest the camera. Needs a current GL context.
class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Makes (or remakes) the depth texture at `size` texels a side; 0 frees it.
    void Resize(int size);
    int size() const { return size_; }
    unsigned texture() const { return texture_; }
    unsigned framebuffer() const { return framebuffer_; }

    /// The sun's view and projection for a square `extent` metres wide centred on `focus`,
    /// snapped to whole texels so shadows do not shimmer as the camera moves.
    glm::mat4 LightViewProjection(glm::vec3 focus, glm::vec3 sunDirection, float extent) const;

  private:
    int size_ = 0;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
};

}  // namespace sw
