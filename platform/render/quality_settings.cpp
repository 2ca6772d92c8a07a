#include "platform/render/quality_settings.hpp"

#include <algorithm>
#include <memory>

#include "platform/core/engine.hpp"

namespace sw {
namespace {

// Low trades shadows and sharpness for frame rate on weak machines; high spends it. Below
// high the 3D view is drawn at fewer pixels and stretched onto the window (the HUD and
// pages stay sharp at the window's own): shading pixels is most of a frame's cost on a
// software rasteriser, and medium must hold its frame rate there too. Only
// high blends between mip levels: on a software rasteriser that costs about 5 % of a frame.
// Anisotropic filtering keeps the road sharp to the horizon; graphics cards do it almost
// for free (the desktop renderer leaves it off on a software rasteriser). Edge smoothing
// is one full-screen pass: high spends it. Medium's sun shadows take one filtered tap (a
// 2 x 2 percentage lit, so their edges still blend) instead of high's four: the shadow
// lookups took about a tenth of medium's processor time on a software rasteriser.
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
     .shadowMapSize = 2048,
     .softShadows = true,
     .resolutionScale = 1.0f,
     .drawDistanceScale = 1.3f,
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
