#pragma once

#include <glm/glm.hpp>

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/field_traits.hpp"

namespace sw {

/// Rear aerodynamics of a body.
enum class SpoilerKind { None, Lip, Wing };
/// How a body's paint is laid out.
enum class LiveryPattern { Plain, Stripes, Side, TwoTone };
/// Shape of the front lamps.
enum class LampShape { Round, Wide };
/// How a wheel's rim is made.
enum class RimStyle { Spokes, Disc, Star };

/// The drawn shape and paint of a vehicle's body, in the object's own space (x right, y up,
/// z forward, metres). The renderer builds a rounded, bevelled body with a glazed cabin,
/// bumpers, lamps and the chosen extras from these numbers, so a new vehicle needs data
/// only. Render state: nothing in the game reads it.
class VehicleLook : public Component {
  public:
    float length = 4.0f;       ///< bumper to bumper, metres
    float width = 1.7f;        ///< side to side at the shoulders, metres
    float bottom = -0.2f;      ///< underside height
    float beltHeight = 0.35f;  ///< top of the lower body, where the windows start
    float noseHeight = 0.12f;  ///< top of the body at the very front
    float noseLength = 0.9f;   ///< how far back from the front the bonnet reaches beltHeight
    float tailHeight = 0.28f;  ///< top of the body at the very back
    float tailLength = 0.35f;  ///< how far forward from the back the deck reaches beltHeight
    float bevel = 0.14f;       ///< radius of the rounded edges
    float cabinFront = 0.55f;  ///< where the windscreen meets the bonnet (z)
    float cabinBack = -1.45f;  ///< where the rear window meets the deck (z)
    float roofFront = -0.15f;  ///< front edge of the roof (z)
    float roofBack = -1.2f;    ///< back edge of the roof (z)
    float roofHeight = 0.85f;  ///< top of the roof
    float cabinWidth = 0.9f;   ///< cabin width at the belt as a share of the body width
    float roofWidth = 0.76f;   ///< roof width as a share of the body width
    SpoilerKind spoiler = SpoilerKind::None;
    float spoilerHeight = 0.3f;  ///< how far a wing stands above the deck
    bool bullBar = false;        ///< tube guard in front of the grille
    bool roofLights = false;     ///< a bar of lamps on the roof
    bool sideSkirts = true;      ///< dark sills between the wheels
    LampShape lamps = LampShape::Round;
    LiveryPattern livery = LiveryPattern::Plain;
    glm::vec3 paint{0.82f, 0.12f, 0.10f};   ///< main colour
    glm::vec3 accent{0.95f, 0.95f, 0.95f};  ///< stripes, second tone, wing
    glm::vec3 trim{0.10f, 0.10f, 0.11f};    ///< bumpers, sills, grille
    glm::vec3 glass{0.10f, 0.14f, 0.20f};   ///< windows
    int number = 0;  ///< racing number on a white roundel on the doors, 0 for none
};

/// The drawn wheel under a wheel object: a tyre with a rounded profile and tread, and a rim
/// on each face, about the object's x axis (the axle), which the vehicle turns as it rolls.
class WheelLook : public Component {
  public:
    float radius = 0.34f;    ///< to the tread, metres
    float width = 0.28f;     ///< tread width, metres
    float rimShare = 0.62f;  ///< rim radius as a share of the tyre radius
    RimStyle rim = RimStyle::Spokes;
    int spokes = 5;
    bool offRoad = false;  ///< deep tread blocks instead of grooves
    glm::vec3 rimColor{0.78f, 0.80f, 0.83f};
    glm::vec3 tyreColor{0.07f, 0.07f, 0.08f};
};

/// The names scene data uses for each choice; false when `name` is none of them.
const char* ChoiceName(SpoilerKind v);
const char* ChoiceName(LiveryPattern v);
const char* ChoiceName(LampShape v);
const char* ChoiceName(RimStyle v);
bool ChoiceFromName(const std::string& name, SpoilerKind& out);
bool ChoiceFromName(const std::string& name, LiveryPattern& out);
bool ChoiceFromName(const std::string& name, LampShape& out);
bool ChoiceFromName(const std::string& name, RimStyle& out);
/// The accepted names of a choice, for error messages ("none, lip, wing").
std::string ChoiceNames(SpoilerKind);
std::string ChoiceNames(LiveryPattern);
std::string ChoiceNames(LampShape);
std::string ChoiceNames(RimStyle);

/// A choice is written by name in scene data ("wing", "stripes").
template <class T>
struct NamedChoiceTraits {
    static bool Check(const Json& v, FieldCheck& c) {
        T out{};
        if (v.is_string() && ChoiceFromName(v.get<std::string>(), out)) return true;
        c.error = "expected one of " + ChoiceNames(T{});
        return false;
    }
    static void Set(T& m, const Json& v, const FieldContext&) {
        ChoiceFromName(v.get<std::string>(), m);
    }
    static Json Get(const T& m, const DumpContext&) { return ChoiceName(m); }
};

template <>
struct FieldTraits<SpoilerKind> : NamedChoiceTraits<SpoilerKind> {};
template <>
struct FieldTraits<LiveryPattern> : NamedChoiceTraits<LiveryPattern> {};
template <>
struct FieldTraits<LampShape> : NamedChoiceTraits<LampShape> {};
template <>
struct FieldTraits<RimStyle> : NamedChoiceTraits<RimStyle> {};

}  // namespace sw
