/*
 * Builds vehicle and wheel meshes from shipped JSON data or default looks and inspects their
 * triangles for winding, size, colour and direction. For shipped data, VehicleData reads a file,
 * ComponentOf finds the wanted component and Made turns it into a look, which the builders turn
 * into a mesh. CheckWinding, FacesOf and PaintAndSides reduce a mesh to counts or sets that the
 * tests compare. The parameterised tests run once per data file, while the plain ones start from
 * default looks and set the fields they need. The last test compares shape keys without building a
 * mesh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/desktop/vehicle_geometry.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/render/vehicle_look.hpp"

namespace sw {
namespace {

// The looks of the shipped vehicles, read from their data as the game loads them.
nlohmann::json VehicleData(int index) {
    const std::string path =
        std::string(STUNTWAY_SOURCE_DIR) + "/data/vehicles/" + std::to_string(index) + ".json";
    std::ifstream in(path);
    // ASSERT cannot be used in a function that returns a value. A missing file is recorded here
    // with its path, and the parse below then throws on the unreadable stream.
    EXPECT_TRUE(in.good()) << path;
    return nlohmann::json::parse(in);
}

// Searches depth first: a node's own components come before its children, and the first match
// wins. The result points into the given JSON, so the caller must keep that document alive while
// using it; it is null when no node has the type.
const nlohmann::json* ComponentOf(const nlohmann::json& node, const std::string& type) {
    if (auto list = node.find("components"); list != node.end()) {
        for (const auto& c : *list) {
            if (c.value("type", "") == type) return &c;
        }
    }
    if (auto children = node.find("children"); children != node.end()) {
        for (const auto& child : *children) {
            if (const nlohmann::json* found = ComponentOf(child, type)) return found;
        }
    }
    return nullptr;
}

// A look made as the blueprint loader makes it: through the registered field descriptions,
// so a field the data names but the component lacks fails here too.
template <class T>
std::unique_ptr<T> Made(const char* type, const nlohmann::json& fields = nlohmann::json::object()) {
    const ComponentType* described = ComponentRegistry::Global().Find(type);
    EXPECT_NE(described, nullptr) << type;
    // The failure is already recorded, so a default look is returned to let the caller go on
    // without a null check.
    if (!described) return std::make_unique<T>();
    std::unique_ptr<Component> made = described->Create();
    for (const auto& [name, value] : fields.items()) {
        // The "type" entry names the component itself and is not one of its fields.
        if (name == "type") continue;
        const ComponentType::Field* field = described->FindField(name);
        EXPECT_NE(field, nullptr) << type << "." << name;
        if (!field) continue;
        FieldCheck check;
        EXPECT_TRUE(field->check(value, check)) << type << "." << name << ": " << check.error;
        field->set(*made, value, FieldContext{});
    }
    // Ownership moves from the base pointer to the typed one. The cast is unchecked, so the name
    // passed in must be the one registered for T.
    return std::unique_ptr<T>(static_cast<T*>(made.release()));
}

std::unique_ptr<VehicleLook> ShippedLook(int index) {
    const nlohmann::json data = VehicleData(index);
    const nlohmann::json* c = ComponentOf(data, "VehicleLook");
    EXPECT_NE(c, nullptr) << "vehicle " << index;
    // A missing component has been recorded as a failure above; an empty object then yields a look
    // with default fields. The pointer leads into the local JSON, which lives until the look is
    // made.
    return Made<VehicleLook>("VehicleLook", c ? *c : nlohmann::json::object());
}

struct Facing {
    int wrong = 0;  // wound against their own normals: culled away when drawn
    int triangles = 0;
};

// Compares the cross product of two edges with the sum of the three vertex normals. For corners
// (0,0,0), (1,0,0), (0,1,0) the product is (0,0,1); with normals of (0,0,1) the dot product is 3,
// and swapping the last two corners makes it -3. A triangle without area gives 0 and counts as
// wrong too.
Facing CheckWinding(const MeshGeometry& g) {
    Facing f;
    // Adding 2 to the index, rather than subtracting from the unsigned size, keeps the loop from
    // running on an empty list.
    for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        const MeshVertex& a = g.vertices.at(g.indices[i]);
        const MeshVertex& b = g.vertices.at(g.indices[i + 1]);
        const MeshVertex& c = g.vertices.at(g.indices[i + 2]);
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        ++f.triangles;
        if (glm::dot(n, a.normal + b.normal + c.normal) <= 0.0f) ++f.wrong;
    }
    return f;
}

// Triangles of `color` whose face normal points along `direction`.
int FacesOf(const MeshGeometry& g, const glm::vec3& color, const glm::vec3& direction) {
    int count = 0;
    for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        const MeshVertex& a = g.vertices[g.indices[i]];
        const MeshVertex& b = g.vertices[g.indices[i + 1]];
        const MeshVertex& c = g.vertices[g.indices[i + 2]];
        // The first corner's colour stands for the whole triangle, so a face blended between
        // colours is judged by that corner alone.
        if (glm::length(a.color - color) > 1e-4f) continue;
        const glm::vec3 n =
            glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        // A cosine above 0.6 accepts faces up to about 53 degrees off the direction, so sloping
        // panels still count.
        if (glm::dot(n, direction) > 0.6f) ++count;
    }
    return count;
}

const char* DetailName(MeshDetail detail) {
    return detail == MeshDetail::Light ? "light" : "full";
}

class ShippedVehicle : public ::testing::TestWithParam<int> {};

TEST_P(ShippedVehicle, WheelsAreDrawnFromTheirLook) {
    const nlohmann::json data = VehicleData(GetParam());
    const nlohmann::json* c = ComponentOf(data, "WheelLook");
    ASSERT_NE(c, nullptr);
    const auto wheel = Made<WheelLook>("WheelLook", *c);
    for (const MeshDetail detail : {MeshDetail::Full, MeshDetail::Light})
        EXPECT_EQ(CheckWinding(BuildWheel(*wheel, detail)).wrong, 0) << DetailName(detail);
}

TEST_P(ShippedVehicle, BodyIsWoundOutwardAndFitsItsSize) {
    const auto made = ShippedLook(GetParam());
    const VehicleLook& look = *made;
    for (const MeshDetail detail : {MeshDetail::Full, MeshDetail::Light}) {
        SCOPED_TRACE(DetailName(detail));
        const MeshGeometry g = BuildVehicleBody(look, detail);
        const Facing f = CheckWinding(g);
        ASSERT_GT(f.triangles, 500);
        EXPECT_EQ(f.wrong, 0);
        // The limits start inside out, so the first vertex replaces both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : g.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        // A bull bar may stand a little proud of the bumper.
        const float front = look.length * 0.5f + (look.bullBar ? 0.25f : 0.01f);
        EXPECT_LE(hi.z, front);
        // The nose has to reach its stated length as well as stay within it: for a length of 4,
        // the front lies between 1.99 and 2.01, or up to 2.25 with a bull bar.
        EXPECT_GE(hi.z, look.length * 0.5f - 0.01f);
        EXPECT_GE(lo.z, -look.length * 0.5f - 0.01f);
        // Takes the farther of the two sides, so a body that bulges on one side only is caught as
        // well.
        EXPECT_LE(std::max(hi.x, -lo.x), look.width * 0.5f + 0.02f);
        EXPECT_NEAR(lo.y, look.bottom, 0.02f);
        EXPECT_GE(hi.y, look.roofHeight - 0.01f);
    }
}

// Each colour a mesh is painted in, with the sides its faces turn to: a light build that
// dropped a lamp, a stripe or the number's ink would lose a colour or a side.
std::map<std::string, std::set<int>> PaintAndSides(const MeshGeometry& g) {
    std::map<std::string, std::set<int>> out;
    for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        const MeshVertex& a = g.vertices[g.indices[i]];
        const MeshVertex& b = g.vertices[g.indices[i + 1]];
        const MeshVertex& c = g.vertices[g.indices[i + 2]];
        const glm::vec3 n =
            glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        char colour[64];
        // The key is the colour to three decimals plus one finish value to two, so equal colours
        // with a different finish count as separate paints, while tiny float differences usually
        // do not.
        std::snprintf(colour, sizeof colour, "%.3f,%.3f,%.3f,%.2f", a.color.x, a.color.y, a.color.z,
                      a.finish.y);
        // Which of the six axis directions the face leans to most.
        const glm::vec3 m = glm::abs(n);
        // Ties go to x before y and y before z. The side number is twice the axis, plus 1 when the
        // normal points the positive way: (0.1, -0.9, 0.3) leans along y and downwards, giving 2,
        // and a face turned up gives 3.
        const int axis = m.x >= m.y && m.x >= m.z ? 0 : (m.y >= m.z ? 1 : 2);
        out[colour].insert(axis * 2 + (n[axis] > 0 ? 1 : 0));
    }
    return out;
}

// Drops the sides and keeps the colours, for meshes where a light build may lose a side but not a
// paint.
std::set<std::string> Keys(const std::map<std::string, std::set<int>>& paint) {
    std::set<std::string> out;
    for (const auto& entry : paint) out.insert(entry.first);
    return out;
}

TEST_P(ShippedVehicle, LightDetailKeepsEveryPaintForFewerTriangles) {
    const auto made = ShippedLook(GetParam());
    const MeshGeometry full = BuildVehicleBody(*made),
                       light = BuildVehicleBody(*made, MeshDetail::Light);
    const auto lightPaint = PaintAndSides(light);
    for (const auto& [colour, sides] : PaintAndSides(full)) {
        ASSERT_TRUE(lightPaint.count(colour)) << colour;
        const std::set<int>& kept = lightPaint.at(colour);
        // std::includes needs sorted ranges, which std::set provides. The light mesh may show a
        // colour on more sides than the full one, but not on fewer.
        EXPECT_TRUE(std::includes(kept.begin(), kept.end(), sides.begin(), sides.end())) << colour;
    }
    // Multiplying before dividing keeps the integer arithmetic from rounding the factor to 0. A
    // full mesh of 9000 indices requires a light one below 8100.
    EXPECT_LT(light.indices.size(), full.indices.size() * 9 / 10);
    const nlohmann::json data = VehicleData(GetParam());
    const nlohmann::json* c = ComponentOf(data, "WheelLook");
    ASSERT_NE(c, nullptr);
    const auto wheel = Made<WheelLook>("WheelLook", *c);
    // Wheels must save more than bodies do: the light one has to stay below six tenths of the full
    // index count.
    const MeshGeometry fullWheel = BuildWheel(*wheel),
                       lightWheel = BuildWheel(*wheel, MeshDetail::Light);
    // The tyre's groove may lose a sliver on the shoulder; no colour may go.
    EXPECT_EQ(Keys(PaintAndSides(lightWheel)), Keys(PaintAndSides(fullWheel)));
    EXPECT_LT(lightWheel.indices.size(), fullWheel.indices.size() * 6 / 10);
}

TEST_P(ShippedVehicle, CabinIsGlazedAllRound) {
    const auto made = ShippedLook(GetParam());
    const VehicleLook& look = *made;
    const MeshGeometry g = BuildVehicleBody(look);
    const struct {
        const char* window;
        glm::vec3 facing;
    } kWindows[] = {{"windscreen", {0, 0.3f, 1}},
                    {"rear window", {0, 0.3f, -1}},
                    {"right side", {1, 0, 0}},
                    {"left side", {-1, 0, 0}}};
    // The front and rear directions tilt up a little to suit sloping glass. A windscreen leaning
    // back 45 degrees has the normal (0, 0.71, 0.71), whose dot product with the normalised
    // direction is about 0.88, well over the 0.6 that FacesOf asks for.
    for (const auto& w : kWindows)
        EXPECT_GT(FacesOf(g, look.glass, glm::normalize(w.facing)), 0) << w.window;
}

// Every vehicle the garage sells: data files 1..11 hold vehicles 0..10.
INSTANTIATE_TEST_SUITE_P(Data, ShippedVehicle, ::testing::Range(1, 12));

TEST(VehicleGeometry, LiveriesPaintWhereTheyShould) {
    const auto made = Made<VehicleLook>("VehicleLook");
    VehicleLook& look = *made;
    // FacesOf tells paint by colour alone, so the accent has to differ from the other colours on
    // the body, or the cases that expect no accent would fail.
    look.accent = {0.1f, 0.9f, 0.2f};
    const glm::vec3 up(0, 1, 0), side(1, 0, 0);
    const struct {
        LiveryPattern livery;
        bool onTop, onSide;
    } kCases[] = {{LiveryPattern::Plain, false, false},
                  {LiveryPattern::Stripes, true, false},
                  {LiveryPattern::Side, false, true},
                  {LiveryPattern::TwoTone, true, true}};  // the roof and the lower flanks
    for (const auto& c : kCases) {
        look.livery = c.livery;
        const MeshGeometry g = BuildVehicleBody(look);
        // Both outcomes are checked: a livery must paint its own surfaces and also leave the
        // others free of the accent colour.
        EXPECT_EQ(FacesOf(g, look.accent, up) > 0, c.onTop)
            << ChoiceName(c.livery) << " " << FacesOf(g, look.accent, up);
        EXPECT_EQ(FacesOf(g, look.accent, side) > 0, c.onSide)
            << ChoiceName(c.livery) << " " << FacesOf(g, look.accent, side);
    }
}

TEST(VehicleGeometry, ExtrasAndOpenCarsStayWoundOutward) {
    const auto openMade = Made<VehicleLook>("VehicleLook");
    const auto loadedMade = Made<VehicleLook>("VehicleLook");
    VehicleLook& open = *openMade;
    VehicleLook& loaded = *loadedMade;
    open.roofHeight = open.beltHeight;  // no glasshouse
    loaded.spoiler = SpoilerKind::Wing;
    loaded.bullBar = loaded.roofLights = true;
    loaded.number = 48;
    loaded.lamps = LampShape::Wide;
    for (const VehicleLook* look : {&open, &loaded}) {
        const Facing f = CheckWinding(BuildVehicleBody(*look));
        // Without a minimum count an empty mesh would pass, since it has no wrongly wound
        // triangles.
        EXPECT_GT(f.triangles, 100);
        EXPECT_EQ(f.wrong, 0);
    }
    // With the roof down at the belt line there is no room for a windscreen, so no glass may face
    // forward.
    EXPECT_EQ(FacesOf(BuildVehicleBody(open), open.glass, {0, 0, 1}), 0);
}

TEST(VehicleGeometry, RacingNumbersReadFromOutsideOnBothDoors) {
    // A 7 is its top bar and the two right-hand strokes: seen mirrored, its ink sits left
    // of the roundel's centre; upside down, below it.
    const auto made = Made<VehicleLook>("VehicleLook");
    VehicleLook& look = *made;
    look.number = 7;
    const MeshGeometry g = BuildVehicleBody(look);
    // Has to match the colour the body builder uses for the digits; if the two drift apart, no
    // vertex is found and the count assertion below fails.
    const glm::vec3 ink(0.05f, 0.05f, 0.06f);
    const float z0 = (look.cabinFront + look.cabinBack) * 0.5f;
    // The roundel is expected midway along the cabin and 55% of the way up from the bottom to the
    // belt line: with a bottom of 0.3 and a belt of 0.9 that is 0.3 + 0.6 * 0.55 = 0.63.
    const float y0 = look.bottom + (look.beltHeight - look.bottom) * 0.55f;
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "right door" : "left door");
        // The renderer's cameras are left-handed: x to the right of the picture.
        const glm::mat4 view = glm::lookAtLH(glm::vec3(side * 5.0f, y0, z0),
                                             glm::vec3(0.0f, y0, z0), glm::vec3(0, 1, 0));
        // The camera stands level with this point and looks straight at it, so its x and y in view
        // space come out at about 0, and the ink's offsets read directly as right and up.
        const glm::vec3 centre = view * glm::vec4(side * look.width * 0.5f, y0, z0, 1.0f);
        glm::vec3 sum(0.0f);
        int count = 0;
        for (const MeshVertex& v : g.vertices) {
            // Keeps only ink whose normal points out of the door being viewed. The other door's
            // digits would otherwise join the average and blur the result.
            if (glm::length(v.color - ink) > 1e-4f || v.normal.x * side < 0.9f) continue;
            sum += glm::vec3(view * glm::vec4(v.position, 1.0f));
            ++count;
        }
        ASSERT_GT(count, 0);
        // The plain mean of the vertices is enough, because only the side of the centre on which
        // the ink lies matters, not its exact position.
        const glm::vec3 mean = sum / static_cast<float>(count);
        EXPECT_GT(mean.x - centre.x, 0.01f) << "the 7 reads mirrored";
        EXPECT_GT(mean.y - centre.y, 0.01f) << "the 7 stands on its head";
    }
}

TEST(VehicleGeometry, WheelTurnsAboutItsAxleWithARimOnEachFace) {
    for (const RimStyle rim : {RimStyle::Spokes, RimStyle::Disc, RimStyle::Star}) {
        for (const bool offRoad : {false, true}) {
            // A fresh look for each combination keeps one rim or tread setting from carrying over
            // into the next.
            const auto made = Made<WheelLook>("WheelLook");
            WheelLook& look = *made;
            look.rim = rim;
            look.offRoad = offRoad;
            for (const MeshDetail detail : {MeshDetail::Full, MeshDetail::Light}) {
                const MeshGeometry g = BuildWheel(look, detail);
                const std::string what = std::string(ChoiceName(rim)) +
                                         (offRoad ? " off-road " : " ") + DetailName(detail);
                EXPECT_EQ(CheckWinding(g).wrong, 0) << what;
                float reach = 0.0f;
                for (const MeshVertex& v : g.vertices) {
                    // The axle runs along x, so a vertex's distance from it is the length of its y
                    // and z parts. The largest one must equal the wheel's radius, which also keeps
                    // off-road tread from standing out beyond it.
                    reach = std::max(reach, std::hypot(v.position.y, v.position.z));
                    EXPECT_LE(std::abs(v.position.x), look.width * 0.5f + 1e-4f) << what;
                }
                EXPECT_NEAR(reach, look.radius, 1e-3f) << what;
                // The rim colour has to show on both ends of the axle, so that the same mesh can
                // be seen from either side.
                EXPECT_GT(FacesOf(g, look.rimColor, {1, 0, 0}), 0) << what;
                EXPECT_GT(FacesOf(g, look.rimColor, {-1, 0, 0}), 0) << what;
            }
        }
    }
}

TEST(VehicleGeometry, EveryLookFieldChangesTheShapeKey) {
    // Two vehicles whose keys matched would share one uploaded mesh and look alike.
    const std::vector<std::function<void(VehicleLook&)>> bodyChanges = {
        [](VehicleLook& l) { l.length += 0.1f; },
        [](VehicleLook& l) { l.width += 0.1f; },
        [](VehicleLook& l) { l.bottom += 0.05f; },
        [](VehicleLook& l) { l.beltHeight += 0.05f; },
        [](VehicleLook& l) { l.noseHeight += 0.05f; },
        [](VehicleLook& l) { l.noseLength += 0.1f; },
        [](VehicleLook& l) { l.tailHeight += 0.05f; },
        [](VehicleLook& l) { l.tailLength += 0.1f; },
        [](VehicleLook& l) { l.bevel += 0.02f; },
        [](VehicleLook& l) { l.cabinFront += 0.1f; },
        [](VehicleLook& l) { l.cabinBack += 0.1f; },
        [](VehicleLook& l) { l.roofFront += 0.1f; },
        [](VehicleLook& l) { l.roofBack += 0.1f; },
        [](VehicleLook& l) { l.roofHeight += 0.1f; },
        [](VehicleLook& l) { l.cabinWidth -= 0.05f; },
        [](VehicleLook& l) { l.roofWidth -= 0.05f; },
        [](VehicleLook& l) { l.spoiler = SpoilerKind::Wing; },
        [](VehicleLook& l) { l.spoilerHeight += 0.1f; },
        [](VehicleLook& l) { l.bullBar = true; },
        [](VehicleLook& l) { l.roofLights = true; },
        [](VehicleLook& l) { l.sideSkirts = false; },
        [](VehicleLook& l) { l.lamps = LampShape::Wide; },
        [](VehicleLook& l) { l.livery = LiveryPattern::Side; },
        [](VehicleLook& l) { l.paint.y += 0.1f; },
        [](VehicleLook& l) { l.accent.z -= 0.1f; },
        [](VehicleLook& l) { l.trim.x += 0.1f; },
        [](VehicleLook& l) { l.glass.y += 0.1f; },
        [](VehicleLook& l) { l.number = 9; },
    };
    const auto base = Made<VehicleLook>("VehicleLook");
    for (size_t i = 0; i < bodyChanges.size(); ++i) {
        // Each change is applied to a new default look, so exactly one entry separates it from the
        // base and a failure points at that entry. The index counts from 0 in list order: change
        // 16 is the spoiler kind.
        const auto changed = Made<VehicleLook>("VehicleLook");
        bodyChanges[i](*changed);
        EXPECT_NE(ShapeKey(*changed), ShapeKey(*base)) << "body change " << i;
    }
    // The entries run across the rows in pairs, so index 3 is the rim style.
    const std::vector<std::function<void(WheelLook&)>> wheelChanges = {
        [](WheelLook& l) { l.radius += 0.05f; },    [](WheelLook& l) { l.width += 0.05f; },
        [](WheelLook& l) { l.rimShare -= 0.1f; },   [](WheelLook& l) { l.rim = RimStyle::Disc; },
        [](WheelLook& l) { l.spokes = 7; },         [](WheelLook& l) { l.offRoad = true; },
        [](WheelLook& l) { l.rimColor.x -= 0.2f; }, [](WheelLook& l) { l.tyreColor.y += 0.1f; },
    };
    const auto wheel = Made<WheelLook>("WheelLook");
    for (size_t i = 0; i < wheelChanges.size(); ++i) {
        const auto changed = Made<WheelLook>("WheelLook");
        wheelChanges[i](*changed);
        EXPECT_NE(ShapeKey(*changed), ShapeKey(*wheel)) << "wheel change " << i;
    }
    // Two separate objects with equal fields must give equal keys. A key that depended on the
    // object itself would pass every check above, yet no two vehicles could share a mesh.
    EXPECT_EQ(ShapeKey(*Made<VehicleLook>("VehicleLook")), ShapeKey(*base));
    // The detail level is part of the key too, or the light and full builds of one look would be
    // taken for the same mesh.
    EXPECT_NE(ShapeKey(*base, MeshDetail::Light), ShapeKey(*base));
    EXPECT_NE(ShapeKey(*wheel, MeshDetail::Light), ShapeKey(*wheel));
}

}  // namespace
}  // namespace sw
