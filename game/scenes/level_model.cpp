/*
 * Turns a level's JSON tree into a flat list of objects with world poses and collider volumes, and
 * answers geometric questions about them. The constructor has Add append the nodes, parents first,
 * so that each pose can build on its parent's, and then reads the route from the root's LevelRoute
 * component. Resolve and CarrierOf follow parent indices through that list, DistanceToRoute
 * measures against the route, and SurfaceBelow probes the solid volumes. Nodes keep pointers into
 * the JSON document, so it must outlive the model and stay unchanged.
 */
#include "game/scenes/level_model.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/transform.hpp"

namespace sw::game {
namespace {

// Falls back when the value is missing, is not an array or does not have exactly three entries.
glm::vec3 Vec3(const Json& node, const char* key, glm::vec3 fallback) {
    if (!node.contains(key) || !node[key].is_array() || node[key].size() != 3) return fallback;
    const Json& v = node[key];
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

bool IsCollider(const std::string& type) {
    return type == "BoxCollider" || type == "SphereCollider" || type == "CapsuleCollider" ||
           type == "MeshCollider";
}

// A mesh collider's volume is the box round its vertices; a level's meshes are ramps and
// slabs, for which that box is the shape.
glm::vec3 MeshHalf(const Json& c, glm::vec3& center) {
    // Without vertices the mesh stands in as a unit cube about the object's origin.
    if (!c.contains("vertices") || c["vertices"].empty()) {
        center = glm::vec3(0.0f);
        return glm::vec3(0.5f);
    }
    // Starting from the opposite extremes makes the first vertex set both corners. Heights from 0
    // to 3 then give a centre of 1.5 and a half size of 1.5.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Json& v : c["vertices"]) {
        const glm::vec3 p{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    center = (lo + hi) * 0.5f;
    return (hi - lo) * 0.5f;
}

// Needs the node's world pose to be final, as centre, rotation and sizes all derive from it. Scale
// is taken as absolute for the sizes, so a mirrored object keeps positive half extents, but with
// its sign for the centre offset.
LevelModel::Volume VolumeOf(const Json& c, const LevelModel::Node& node) {
    LevelModel::Volume volume;
    const std::string type = c.value("type", std::string());
    volume.trigger = c.value("isTrigger", false);
    volume.rotation = node.rotation;
    glm::vec3 localCenter = Vec3(c, "center", glm::vec3(0.0f));
    glm::vec3 half(0.5f);
    if (type == "BoxCollider") {
        half = Vec3(c, "size", glm::vec3(1.0f)) * 0.5f * glm::abs(node.scale);
    } else if (type == "SphereCollider") {
        const glm::vec3 s = glm::abs(node.scale);
        // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at
        // scale (1, 2, 1) becomes 1.
        volume.radius = c.value("radius", 0.5f) * std::max({s.x, s.y, s.z});
        half = glm::vec3(volume.radius);
    } else if (type == "CapsuleCollider") {
        const glm::vec3 s = glm::abs(node.scale);
        const float radius = c.value("radius", 0.5f) * std::max(s.x, s.z);
        // The capsule becomes its bounding box, upright along local y. "height" includes the caps,
        // so half of it is never allowed below the radius.
        half = {radius, std::max(radius, c.value("height", 2.0f) * 0.5f * s.y), radius};
    } else {
        // MeshHalf overwrites localCenter with the middle of the vertices, so a "center" given in
        // the JSON has no effect on a mesh.
        half = MeshHalf(c, localCenter) * glm::abs(node.scale);
        localCenter *= node.scale;
        volume.center = node.position + node.rotation * localCenter;
        volume.half = half;
        return volume;
    }
    volume.center = node.position + node.rotation * (localCenter * node.scale);
    volume.half = half;
    return volume;
}

}  // namespace

bool LevelModel::Volume::Contains(const glm::vec3& p, float slack) const {
    if (radius > 0.0f) return glm::length(p - center) <= radius + slack;
    // Turning the point into the box's own axes reduces the test to three range checks. Points on
    // the surface count as inside.
    const glm::vec3 local = glm::inverse(rotation) * (p - center);
    return std::abs(local.x) <= half.x + slack && std::abs(local.y) <= half.y + slack &&
           std::abs(local.z) <= half.z + slack;
}

float LevelModel::Volume::DepthAlong(const glm::vec3& direction) const {
    if (radius > 0.0f) return 2.0f * radius;
    const glm::vec3 d = glm::inverse(rotation) * glm::normalize(direction);
    float depth = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        // The line leaves the box through whichever pair of faces it meets first, hence the
        // minimum. Half sizes (4, 2, 0.5) crossed at 45 degrees between x and z give 8 / 0.707 =
        // 11.3 and 1 / 0.707 = 1.41, so the depth is 1.41. An axis nearly square to the line sets
        // no limit and would divide by almost zero.
        if (std::abs(d[i]) > 1e-4f) depth = std::min(depth, 2.0f * half[i] / std::abs(d[i]));
    }
    return depth;
}

const Json* LevelModel::Node::Component(const std::string& type) const {
    const int index = ComponentIndex(type);
    return index < 0 ? nullptr : &(*json)["components"][static_cast<std::size_t>(index)];
}

// With several components of one type the first wins.
int LevelModel::Node::ComponentIndex(const std::string& type) const {
    if (!json || !json->contains("components")) return -1;
    const Json& components = (*json)["components"];
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i].value("type", std::string()) == type) return static_cast<int>(i);
    }
    return -1;
}

LevelModel::LevelModel(const Json& document) {
    // Has to come first: root() reads the node that this call appends. Points and speeds are
    // copied as they stand, without comparing their counts.
    Add(document, "", -1);
    if (const Json* route = root().Component("LevelRoute")) {
        for (const Json& p : route->value("points", Json::array()))
            route_.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
        for (const Json& s : route->value("speeds", Json::array()))
            speeds_.push_back(s.get<float>());
    }
}

void LevelModel::Add(const Json& json, const std::string& path, int parent) {
    Node node;
    node.path = path;
    node.json = &json;
    node.name = json.value("name", std::string("GameObject"));
    node.tag = json.value("tag", std::string("Untagged"));
    node.layer = json.value("layer", 0);
    node.parent = parent;
    const glm::vec3 localPosition = Vec3(json, "position", glm::vec3(0.0f));
    const glm::quat localRotation = EulerToQuat(Vec3(json, "rotation", glm::vec3(0.0f)));
    const glm::vec3 localScale = Vec3(json, "scale", glm::vec3(1.0f));
    node.active = json.value("active", true);
    // The level's root is cloned at the origin, so its own pose does not count.
    if (parent >= 0) {
        // This reference points into nodes_, so it may be used only before the push_back below,
        // which can move the whole list.
        const Node& up = nodes_[static_cast<std::size_t>(parent)];
        node.active = node.active && up.active;
        // A child at (1, 0, 0) under a parent scaled by 2 lands 2 metres from it, along the
        // parent's turned x axis.
        node.position = up.position + up.rotation * (up.scale * localPosition);
        node.rotation = up.rotation * localRotation;
        node.scale = up.scale * localScale;
    }
    if (json.contains("components")) {
        const Json& components = json["components"];
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (!IsCollider(components[i].value("type", std::string()))) continue;
            // volumes and volumeComponent grow together, so entry k of one belongs to entry k of
            // the other and leads back to its place in "components".
            node.volumes.push_back(VolumeOf(components[i], node));
            node.volumeComponent.push_back(static_cast<int>(i));
        }
    }
    // Children refer to their parent by index, which stays valid while the list grows.
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(std::move(node));
    if (!json.contains("children")) return;
    const Json& children = json["children"];
    const std::string prefix = path.empty() ? "" : path + ".";
    for (std::size_t i = 0; i < children.size(); ++i)
        Add(children[i], prefix + "children[" + std::to_string(i) + "]", index);
}

// Starts at the root and goes down one level per path part; an empty path gives the root itself.
// Among siblings of the same name the first is taken.
const LevelModel::Node* LevelModel::Resolve(const std::string& refPath) const {
    int at = 0;
    std::size_t start = 0;
    while (start < refPath.size()) {
        const std::size_t slash = refPath.find('/', start);
        const std::string part =
            refPath.substr(start, slash == std::string::npos ? slash : slash - start);
        start = slash == std::string::npos ? refPath.size() : slash + 1;
        int found = -1;
        int ordinal = 0;
        // "#2" picks the third child, counting from 0. A lone "#" is treated as a name.
        const bool byIndex = part.size() > 1 && part[0] == '#';
        const int wanted = byIndex ? std::atoi(part.c_str() + 1) : -1;
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            // Nodes are stored depth first, so the children of one parent turn up here in document
            // order even with their own descendants in between.
            if (nodes_[i].parent != at) continue;
            if (byIndex ? ordinal == wanted : nodes_[i].name == part) {
                found = static_cast<int>(i);
                break;
            }
            ++ordinal;
        }
        if (found < 0) return nullptr;
        at = found;
    }
    return &nodes_[static_cast<std::size_t>(at)];
}

// Looks at the node itself first and then upwards, so the nearest carrier is returned.
const LevelModel::Node* LevelModel::CarrierOf(const Node& node, const std::string& type) const {
    for (const Node* n = &node; n;
         n = n->parent < 0 ? nullptr : &nodes_[static_cast<std::size_t>(n->parent)]) {
        if (n->Component(type)) return n;
    }
    return nullptr;
}

// An empty route gives the largest float and leaves both outputs untouched; a single point sets
// horizontal but not segment.
float LevelModel::DistanceToRoute(const glm::vec3& p, int* segment, float* horizontal) const {
    float best = std::numeric_limits<float>::max();
    if (route_.empty()) return best;
    if (route_.size() == 1) {
        if (horizontal) *horizontal = glm::length(glm::vec2(p.x - route_[0].x, p.z - route_[0].z));
        return glm::length(p - route_[0]);
    }
    for (std::size_t i = 0; i + 1 < route_.size(); ++i) {
        const glm::vec3 a = route_[i], b = route_[i + 1];
        const glm::vec3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // The clamp keeps the nearest point within the segment. Two equal waypoints have zero
        // length and are measured as the point a.
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 q = a + ab * t;
        const float d = glm::length(p - q);
        // On a tie, as at a shared waypoint, the earlier segment is kept. The horizontal distance
        // belongs to the nearest point in 3D, so it need not be the smallest horizontal distance
        // to the route.
        if (d < best) {
            best = d;
            if (segment) *segment = static_cast<int>(i);
            if (horizontal) *horizontal = glm::length(glm::vec2(p.x - q.x, p.z - q.z));
        }
    }
    return best;
}

// Triggers and inactive objects are ignored. When nothing solid is met, height is left as it was.
bool LevelModel::SurfaceBelow(const glm::vec3& p, float reach, float& height, float slack) const {
    auto solidAt = [&](const glm::vec3& q) {
        for (const Node& node : nodes_) {
            if (!node.active) continue;
            for (const Volume& v : node.volumes)
                if (!v.trigger && v.Contains(q, slack)) return true;
        }
        return false;
    };
    // Walk down in small steps to the first solid volume, then close in on its top.
    constexpr float kStep = 0.05f;
    for (int i = 0; i * kStep <= reach; ++i) {
        const float down = static_cast<float>(i) * kStep;
        if (!solidAt(p - glm::vec3(0, down, 0))) continue;
        // From here on "above" is a free depth and "inside" a solid one, and each halving keeps it
        // so. Ten halvings narrow 5 cm to about 0.05 mm.
        float above = std::max(0.0f, down - kStep), inside = down;
        // If p itself is already in a solid (i is 0) there is no free depth to search from, and
        // the height returned is that of p.
        for (int k = 0; k < 10 && i > 0; ++k) {
            const float mid = 0.5f * (above + inside);
            (solidAt(p - glm::vec3(0, mid, 0)) ? inside : above) = mid;
        }
        height = p.y - inside;
        return true;
    }
    return false;
}

}  // namespace sw::game
