/*
 * Limits the fill amount to 0..1 in its setter and registers the image's data fields, including
 * those inherited from Graphic.
 */
#include "platform/ui/image.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"

namespace sw {

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

SW_REGISTER_COMPONENT(Image) {
    // The run-time texture is not among the registered fields.
    t.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount);
}

}  // namespace sw
