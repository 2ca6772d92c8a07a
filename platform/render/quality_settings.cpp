#include "platform/render/quality_settings.hpp"

#include <algorithm>
#include <memory>

#include "platform/core/engine.hpp"

namespace sw {
namespace {

// Low trades shadows and sharpness for frame rate on weak machines; high spends it. The 3D
// view is drawn at fewer pixels than the window and stretched onto it (the HUD and pages
// stay sharp at the window's own): shading pixels is most of a frame's cost on a software
// rasteriser. Only high blends between mip levels: on a software rasteriser that costs
// about 5 % of a frame. Anisotropic filtering keeps the road sharp to the horizon; graphics
// cards do it almost for free (the desktop renderer leaves it off on a software
// rasteriser). Medium's sun shadows take one filtered tap (a 2 x 2 percentage lit, so
// their edges still blend) instead of high's four: the shadow lookups took about a tenth
// of medium's processor time on a software rasteriser. High's edge smoothing is one pass
// at the window's own pixels that reads between the view's, so its view at 0.85 keeps
// smooth edges; with a 1536 shadow map and 1.15 times the draw distance it costs about a
// fifth less processor time than the full-size view, a 2048 map and 1.3 times did, and
// looks the same through the filter but for a little softness.
const QualityLevel kLevels[3] = {
    {.level = 1,
     .name = "Low",
     .shadowMapSize = 0,
     .softShadows = false,
     .resolutionScale = 0.7f,
     .drawDistanceScale = 0.6f,
     .blendMipLevels = false,
     .anisotropy = 1.0f,
     .vertexLighting = true},
    {.level = 2,
     .name = "Medium",
     .shadowMapSize = 1024,
     .softShadows = false,
     .resolutionScale = 0.8f,
     .drawDistanceScale = 1.0f,
     .blendMipLevels = false,
     .anisotropy = 4.0f},
    {.level = 3,
     .name = "High",
     .shadowMapSize = 1536,
     .softShadows = true,
     .resolutionScale = 0.85f,
     .drawDistanceScale = 1.15f,
     .blendMipLevels = true,
     .anisotropy = 8.0f,
     .antiAliasing = true},
};

}  // namespace

QualitySettings& QualitySettings::For(Engine& engine) {
    if (auto* found = engine.Service<QualitySettings>()) return *found;
    auto made = std::make_shared<QualitySettings>();
    engine.SetService<QualitySettings>(made);
    return *made;
}

void QualitySettings::SetQualityLevel(int level) {
    level_ = std::clamp(level, kLowest, kHighest);
}

const QualityLevel& QualitySettings::Describe(int level) {
    return kLevels[std::clamp(level, kLowest, kHighest) - 1];
}

}  // namespace sw
