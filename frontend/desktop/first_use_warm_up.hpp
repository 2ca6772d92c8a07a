#pragma once

#include <string>

namespace sw {

class Engine;
class GlTextures;
class UiRenderer;

/// Keeps first uses out of the frames a player watches. Painting a picture, uploading a
/// texture with its mip levels or baking a font costs tens of milliseconds on a software
/// renderer; done when something first comes into view (a page sliding in, the road past
/// a bend), it stalls that frame. So the fonts are baked when the window opens, and each
/// time a scene has been built everything it can show (every mesh's texture and every UI
/// picture and font, switched-off pages included) is made ready with its first frame,
/// which is drawn behind the loading overlay's last moment anyway.
class FirstUseWarmUp {
  public:
    FirstUseWarmUp(Engine& engine, GlTextures& textures, UiRenderer& ui);
    ~FirstUseWarmUp();
    FirstUseWarmUp(const FirstUseWarmUp&) = delete;
    FirstUseWarmUp& operator=(const FirstUseWarmUp&) = delete;

    /// Makes ready what a newly loaded scene can show; call at the frame's draw point.
    void BeforeDraw();
    /// Textures and pictures made ready so far (for benchmarks and tests).
    int prepared() const { return prepared_; }

  private:
    Engine& engine_;
    GlTextures& textures_;
    UiRenderer& ui_;
    int listener_ = 0;
    bool due_ = true;
    int prepared_ = 0;
};

}  // namespace sw
