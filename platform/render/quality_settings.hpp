#pragma once

namespace sw {

class Engine;

/// What a graphics quality level asks of the renderer.
struct QualityLevel {
    int level = 2;  ///< 1 low, 2 medium, 3 high
    const char* name = "Medium";
    int shadowMapSize = 2048;        ///< texels a side; 0 draws only drop shadows under bodies
    bool softShadows = true;         ///< filtered shadow edges
    float resolutionScale = 1.0f;    ///< 3D view resolution as a fraction of the window
    float drawDistanceScale = 1.0f;  ///< multiplies the camera's far clip and cull distances
    bool blendMipLevels = true;      ///< trilinear texture filtering
    float anisotropy = 1.0f;         ///< texture samples along a surface seen edge-on (1: off)
    bool antiAliasing = false;       ///< an edge-smoothing pass over the 3D view
    bool vertexLighting = false;     ///< light summed per vertex, no highlight roll-off
};

/// The graphics quality in force, 1 (low), 2 (medium) or 3 (high). The game sets it from
/// its settings page; the renderer reads it every frame.
class QualitySettings {
  public:
    static constexpr int kLowest = 1;
    static constexpr int kHighest = 3;
    static constexpr int kDefault = 2;

    /// The engine's settings, made (medium) on first use.
    static QualitySettings& For(Engine& engine);

    /// The current level, 1..3.
    int GetQualityLevel() const { return level_; }
    /// Sets the level, clamped to 1..3.
    void SetQualityLevel(int level);
    /// What the current level asks of the renderer.
    const QualityLevel& current() const { return Describe(level_); }
    /// What level `level` (clamped to 1..3) asks of the renderer.
    static const QualityLevel& Describe(int level);

  private:
    int level_ = kDefault;
};

}  // namespace sw
