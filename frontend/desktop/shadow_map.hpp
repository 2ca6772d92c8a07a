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

    /// Reads the stored depths as they are (no comparison), for how far a shadow falls.
    unsigned rawSampler() const { return rawSampler_; }

    /// Metres along the light that the depth range spans: tall ramps and towers still cast.
    static constexpr float kDepthRange = 400.0f;
    /// Metres below what casts it over which a shadow fades out as sky light fills it in,
    /// so the track's shadow on the ground far below does not lie there as a slab.
    static constexpr float kFadeStart = 5.0f;
    static constexpr float kReach = 14.0f;

    /// A ball round what something within `radius` of `centre` can darken: itself and the
    /// sun's path on from it as far as its shadow shows. A caster whose ball stays out of
    /// the view shades nothing on screen, however near the shadowed square it stands.
    struct Reach {
        glm::vec3 centre;
        float radius;
    };
    static Reach ShadowReach(const glm::vec3& centre, float radius, const glm::vec3& sunDirection);

    /// The sun's view and projection for a square `extent` metres wide centred on `focus`,
    /// snapped to whole texels so shadows do not shimmer as the camera moves.
    glm::mat4 LightViewProjection(glm::vec3 focus, glm::vec3 sunDirection, float extent) const;
    /// Where the shadowed square is centred for an eye at `eye` looking along `forward`: on
    /// the ground ahead of it, whether the view is tilted up at a tower or down into a dip,
    /// so the square always covers the track round the car.
    static glm::vec3 Focus(const glm::vec3& eye, const glm::vec3& forward, float extent);
    /// True when something within `radius` of `centre` can throw a shadow into the square
    /// of `lightViewProjection` (of side `extent`): however far it stands from the eye, a
    /// tall object's shadow can reach the track.
    static bool Casts(const glm::mat4& lightViewProjection, const glm::vec3& centre, float radius,
                      float extent);

  private:
    int size_ = 0;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    unsigned rawSampler_ = 0;
};

}  // namespace sw
