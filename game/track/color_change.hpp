#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/sibling_ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

/// A label or picture whose colour drifts to a new random opaque colour every 0.2 s.
class ColorChange : public Component {
  public:
    /// Seconds from one colour to the next.
    static constexpr float kPeriod = 0.2f;

    /// The live instance (the last one created).
    static ColorChange* myScript;

    bool Is_ColorChange = false;  ///< the cycling runs

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    float timeLeft() const { return timeLeft_; }
    const glm::vec4& targetColor() const { return targetColor_; }

  private:
    // Both zero at first: the first frame snaps to transparent black and draws the first
    // colour to drift to.
    float timeLeft_ = 0.0f;
    glm::vec4 targetColor_{0.0f};
    SiblingRef<Image> image_;
    SiblingRef<Text> text_;
};

}  // namespace sw::game
