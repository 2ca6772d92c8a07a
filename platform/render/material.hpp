#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "platform/core/field_traits.hpp"

namespace sw {

class Engine;

/// A surface look: a main texture named by the resources and a colour that tints it. Shared
/// materials are named resources, so every renderer that names "Path_Mat" sees a change to
/// it at once; that is how a level re-skins its track for a world.
class Material {
  public:
    /// What scene data calls this kind of resource in messages.
    static constexpr const char* kResourceKind = "material";

    Material() = default;
    explicit Material(std::string name, std::string mainTexture = "",
                      glm::vec4 color = glm::vec4(1.0f))
        : name(std::move(name)), mainTexture(std::move(mainTexture)), color(color) {}

    std::string name;
    std::string mainTexture;            ///< texture name ("" for plain colour)
    glm::vec4 color{1.0f};              ///< r, g, b, alpha in 0..1, multiplies the texture
    glm::vec2 mainTextureScale{1.0f};   ///< texture repeats per mesh UV unit
    glm::vec2 mainTextureOffset{0.0f};  ///< UV offset (scrolling conveyors, water)
    float emission = 0.0f;              ///< 0 lit by the sun, 1 fully self-lit (sky, glow)
    float gloss = 0.0f;  ///< 0 matte, 1 polished: a sun highlight and the sky at grazing angles
    /// Texture of the faces that run up a box's height (a road slab's edges); "" shows the
    /// main texture there too.
    std::string sideTexture;

    /// Drawn with blending: its alpha is below one.
    bool transparent() const { return color.w < 0.999f; }

    /// The engine's shared material named `name`, made (white, untextured) on first use.
    static std::shared_ptr<Material> Shared(Engine& engine, const std::string& name);
    /// The shared material named `name`, or null when none was made.
    static std::shared_ptr<Material> Find(Engine& engine, const std::string& name);
};

/// Materials in scene data are written by name; a name seen for the first time makes a
/// shared material, so a level can name its materials before anything styles them.
template <>
struct FieldTraits<std::shared_ptr<Material>> {
    static bool Check(const Json& v, FieldCheck& c);
    static void Set(std::shared_ptr<Material>& m, const Json& v, const FieldContext&);
    static Json Get(const std::shared_ptr<Material>& m, const DumpContext&);
};

}  // namespace sw
