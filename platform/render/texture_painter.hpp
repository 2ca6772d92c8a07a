#pragma once

#include <glm/glm.hpp>

#include <string>

#include "platform/render/texture.hpp"

namespace sw {

/// The five worlds' looks. The number is the world's (Theme01..Theme05).
enum class WorldTheme { Forest = 1, Desert = 2, Snow = 3, SciFi = 4, ComingSoon = 5 };

/// The colours a world paints its textures with.
struct WorldPalette {
    glm::vec3 road;        ///< driving surface
    glm::vec3 roadLine;    ///< edge and centre markings
    glm::vec3 ground;      ///< terrain around the track
    glm::vec3 groundAlt;   ///< terrain speckle
    glm::vec3 accent;      ///< gates and checkpoints
    glm::vec3 hazard;      ///< obstacles, with roadLine as the second stripe colour
    glm::vec3 skyTop;      ///< zenith
    glm::vec3 skyHorizon;  ///< horizon, also the fog colour that suits the world
};

/// Paints a texture from its name alone, so the game can name any texture and get a
/// picture that fits. The stem picks the pattern ("Path", "Entrance", "ChackPoint",
/// "Obstucles", "Sky", "Ground", "Wall", "Wood", "Metal", "Tyre", "Coin", ...; unknown
/// stems get a tile tinted by a hash of the name). The world comes from "Theme0N",
/// "World0N", a theme word ("Desert") or a trailing "_0N" / "_v0N"; world 1 otherwise.
/// The same name always gives the same pixels. Both functions return at once with the
/// picture's size; its pixels are painted the first time they are read.
class TexturePainter {
  public:
    /// The world a texture name belongs to.
    static WorldTheme ThemeOf(const std::string& name);
    /// The palette of a world.
    static const WorldPalette& Palette(WorldTheme theme);
    /// The surface texture named `name` (a track, sky or prop texture).
    static Texture Paint(const std::string& name);
    /// The UI picture named `name`: white shapes meant to be tinted by the image colour
    /// (panels, buttons and bars ("Bar") with rounded corners, circles, arrows, pedals, a steering
    /// wheel, icons: "Icon_Pause", "Icon_Sound", "Icon_Music", "Lock", "Open"). Coins are painted
    /// in their own gold, to be drawn untinted.
    static Texture PaintPicture(const std::string& name);
    /// "World01".."World05": the world map's card of that world, a painted view down one of
    /// its roads in its own colours inside a rounded plate, drawn untinted and unsliced.
    static Texture PaintWorldCard(const std::string& name);
    /// The share of picture `name`'s width and height at each edge that holds its rounded
    /// corners: drawn at a fixed size whatever the image's shape, with only the middle
    /// stretched (nine slices). 0 for pictures that are drawn stretched whole.
    static float SliceBorder(const std::string& name);
    /// The one colour of a sliced picture's middle slice, so a renderer can fill the
    /// middle without reading the picture (or skip it when it is clear); for pictures not
    /// drawn in slices, -1 in every channel.
    static glm::vec4 SliceCentre(const std::string& name);
    /// "FocusRing": a rounded line round the slice's inside, for the keyboard focus, and
    /// "FocusGlow", the glow outside that line. Their slice, and where the line's centre
    /// lies in it (uv).
    static constexpr float kRingSlice = 0.45f;
    static constexpr float kRingLineInset = 0.1f;
    static constexpr float kRingLineHalfWidth = 0.035f;
};

}  // namespace sw
