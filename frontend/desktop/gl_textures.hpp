#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace sw {

class Engine;
class Texture;

/// GL copies of the engine's textures and of UI pictures, uploaded on first use and again
/// when a texture's revision changes. Needs a current GL context.
class GlTextures {
  public:
    explicit GlTextures(Engine& engine);
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    /// The GL texture of surface texture `name` (repeating, mip-mapped); the white texture
    /// for "".
    unsigned Surface(const std::string& name);
    /// The GL texture of UI picture `name` (clamped); the white texture for "".
    unsigned Picture(const std::string& name);
    /// The GL texture of a picture made at run time (clamped), uploaded again when its
    /// revision changes; the white texture for null.
    unsigned Picture(const std::shared_ptr<Texture>& texture);
    /// A 1×1 white texture, for untextured draws.
    unsigned white() const { return white_; }
    /// Blends between mip levels (trilinear) or takes the nearest level (cheaper on a
    /// software rasteriser, with a faint seam where the level changes) for every surface.
    void BlendMipLevels(bool blend);
    /// Samples surfaces seen edge-on (the road ahead) with up to `level` taps along their
    /// slope, so the asphalt stays sharp into the distance; 1 turns it off.
    void Anisotropy(float level);

  private:
    struct Entry {
        unsigned id = 0;
        std::uint64_t revision = 0;
        std::shared_ptr<Texture> texture;
    };
    unsigned Upload(const Texture& texture, bool repeat, unsigned existing);

    Engine& engine_;
    unsigned white_ = 0;
    bool blendMips_ = false;
    float anisotropy_ = 1.0f;
    float maxAnisotropy_ = 1.0f;  // what the driver allows; 1 when it has no such filter
    std::map<std::string, Entry> surfaces_;
    std::map<std::string, unsigned> pictures_;
    // Held here, so a picture's address is not reused while its GL copy exists.
    std::map<const Texture*, Entry> madePictures_;
};

}  // namespace sw
