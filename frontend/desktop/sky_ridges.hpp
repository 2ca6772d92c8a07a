#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace sw {

/// The two ranges of far hills round the horizon, laid out once as a strip of heights by
/// heading: the sky looks them up instead of summing six sines on every pixel it fills.
class SkyRidges {
  public:
    /// Texels round the full circle; the finest ripple still spans dozens of them.
    static constexpr int kTexels = 1024;

    SkyRidges() = default;
    ~SkyRidges();
    SkyRidges(const SkyRidges&) = delete;
    SkyRidges& operator=(const SkyRidges&) = delete;

    /// Heights of the far (x) and near (y) range at `heading` radians from the world's x
    /// axis towards z, as the sine of their elevation above the horizon.
    static glm::vec2 At(float heading);
    /// `texels` heights evenly round the circle, texel i centred on heading
    /// ((i + 0.5) / texels - 0.5) * 2 pi: what the sky reads at u = heading / 2 pi + 0.5.
    static std::vector<glm::vec2> Table(int texels);

    /// The table as a wrapping, linearly filtered texture, made on first use. Needs a
    /// current GL context.
    unsigned texture();

  private:
    unsigned texture_ = 0;
};

}  // namespace sw
