#pragma once

#include <memory>
#include <string>

#include "platform/ui/graphic.hpp"

namespace sw {

class Texture;

/// A picture on the UI, optionally filled only in part (progress bars, timers).
class Image : public Graphic {
  public:
    enum class Type { Simple = 0, Filled = 1 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    std::string sprite;  ///< picture name in the resources
    /// A picture made at run time (a downloaded tile); drawn instead of `sprite` when set.
    std::shared_ptr<Texture> texture;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  ///< drawn part of a filled image, 0..1 (clamped when set)
    /// Where the fill starts: 0 the left (bottom) edge, 1 the right (top) edge.
    int fillOrigin = 0;

    /// Sets the fill amount, clamped to 0..1.
    void SetFillAmount(float amount);
};

}  // namespace sw
