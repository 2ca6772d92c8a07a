/*
 * Maps the four look enums to and from their scene-data names and registers the fields of
 * VehicleLook and WheelLook. One table per enum feeds all three lookups: value to name, name to
 * value, and the list of accepted names. The public overloads only pick a table by argument type,
 * and NamedChoiceTraits in the header calls them to check, set and dump a choice. A new enumerator
 * needs a row in its table before any of these know it.
 */
#include "platform/render/vehicle_look.hpp"

#include <utility>

#include "platform/core/component_registry.hpp"

namespace sw {
namespace {

// The first row of each table is also the fallback of NameIn, so it holds the same choice the
// component uses as its default.
constexpr std::pair<SpoilerKind, const char*> kSpoilers[] = {
    {SpoilerKind::None, "none"}, {SpoilerKind::Lip, "lip"}, {SpoilerKind::Wing, "wing"}};
constexpr std::pair<LiveryPattern, const char*> kLiveries[] = {
    {LiveryPattern::Plain, "plain"},
    {LiveryPattern::Stripes, "stripes"},
    {LiveryPattern::Side, "side"},
    {LiveryPattern::TwoTone, "twotone"},
};
constexpr std::pair<LampShape, const char*> kLamps[] = {{LampShape::Round, "round"},
                                                        {LampShape::Wide, "wide"}};
constexpr std::pair<RimStyle, const char*> kRims[] = {
    {RimStyle::Spokes, "spokes"}, {RimStyle::Disc, "disc"}, {RimStyle::Star, "star"}};

// Taking the array by reference lets the compiler deduce N, so a table can grow without a separate
// size to update.
template <class T, std::size_t N>
const char* NameIn(const std::pair<T, const char*> (&table)[N], T v) {
    for (const auto& [value, name] : table) {
        if (value == v) return name;
    }
    // A value with no row gets the first name instead of null: a SpoilerKind cast from 7 comes out
    // as "none".
    return table[0].second;
}

// The match is exact and case-sensitive. `out` is written only on a match, so "Wing" returns false
// and leaves it as it was; NamedChoiceTraits::Set ignores the result and relies on that.
template <class T, std::size_t N>
bool FindIn(const std::pair<T, const char*> (&table)[N], const std::string& name, T& out) {
    for (const auto& [value, text] : table) {
        if (name == text) {
            out = value;
            return true;
        }
    }
    return false;
}

template <class T, std::size_t N>
std::string ListOf(const std::pair<T, const char*> (&table)[N]) {
    std::string list;
    for (const auto& entry : table) {
        // The list is empty only before the first entry, so no separator leads or trails: "none",
        // then "none, lip", then "none, lip, wing".
        if (!list.empty()) list += ", ";
        list += entry.second;
    }
    return list;
}

}  // namespace

const char* ChoiceName(SpoilerKind v) {
    return NameIn(kSpoilers, v);
}
const char* ChoiceName(LiveryPattern v) {
    return NameIn(kLiveries, v);
}
const char* ChoiceName(LampShape v) {
    return NameIn(kLamps, v);
}
const char* ChoiceName(RimStyle v) {
    return NameIn(kRims, v);
}
bool ChoiceFromName(const std::string& name, SpoilerKind& out) {
    return FindIn(kSpoilers, name, out);
}
bool ChoiceFromName(const std::string& name, LiveryPattern& out) {
    return FindIn(kLiveries, name, out);
}
bool ChoiceFromName(const std::string& name, LampShape& out) {
    return FindIn(kLamps, name, out);
}
bool ChoiceFromName(const std::string& name, RimStyle& out) {
    return FindIn(kRims, name, out);
}
// Only the parameter's type matters, since it selects the table; generic code passes T{}.
std::string ChoiceNames(SpoilerKind) {
    return ListOf(kSpoilers);
}
std::string ChoiceNames(LiveryPattern) {
    return ListOf(kLiveries);
}
std::string ChoiceNames(LampShape) {
    return ListOf(kLamps);
}
std::string ChoiceNames(RimStyle) {
    return ListOf(kRims);
}

// The strings are separate from the member names, so renaming a member does not rename its
// registered field.
SW_REGISTER_COMPONENT(VehicleLook) {
    t.Field("length", &VehicleLook::length)
        .Field("width", &VehicleLook::width)
        .Field("bottom", &VehicleLook::bottom)
        .Field("beltHeight", &VehicleLook::beltHeight)
        .Field("noseHeight", &VehicleLook::noseHeight)
        .Field("noseLength", &VehicleLook::noseLength)
        .Field("tailHeight", &VehicleLook::tailHeight)
        .Field("tailLength", &VehicleLook::tailLength)
        .Field("bevel", &VehicleLook::bevel)
        .Field("cabinFront", &VehicleLook::cabinFront)
        .Field("cabinBack", &VehicleLook::cabinBack)
        .Field("roofFront", &VehicleLook::roofFront)
        .Field("roofBack", &VehicleLook::roofBack)
        .Field("roofHeight", &VehicleLook::roofHeight)
        .Field("cabinWidth", &VehicleLook::cabinWidth)
        .Field("roofWidth", &VehicleLook::roofWidth)
        .Field("spoiler", &VehicleLook::spoiler)
        .Field("spoilerHeight", &VehicleLook::spoilerHeight)
        .Field("bullBar", &VehicleLook::bullBar)
        .Field("roofLights", &VehicleLook::roofLights)
        .Field("sideSkirts", &VehicleLook::sideSkirts)
        .Field("lamps", &VehicleLook::lamps)
        .Field("livery", &VehicleLook::livery)
        .Field("paint", &VehicleLook::paint)
        .Field("accent", &VehicleLook::accent)
        .Field("trim", &VehicleLook::trim)
        .Field("glass", &VehicleLook::glass)
        .Field("number", &VehicleLook::number);
}

SW_REGISTER_COMPONENT(WheelLook) {
    t.Field("radius", &WheelLook::radius)
        .Field("width", &WheelLook::width)
        .Field("rimShare", &WheelLook::rimShare)
        .Field("rim", &WheelLook::rim)
        .Field("spokes", &WheelLook::spokes)
        .Field("offRoad", &WheelLook::offRoad)
        .Field("rimColor", &WheelLook::rimColor)
        .Field("tyreColor", &WheelLook::tyreColor);
}

}  // namespace sw
