/*
 * Fetches a level blueprint by folder and number and rejects it with a BlueprintError unless it
 * carries the objects a level needs. LoadLevel builds the resource name, asks the engine for the
 * blueprint and hands it to CheckLevel. That looks at the root's components first, then has Walk
 * go through the object tree once, throwing at a badly set up node and counting the others in a
 * Census whose totals are judged afterwards. The route's arrays come last. The first problem found
 * ends the check.
 */
#include "game/scenes/level_loader.hpp"

#include <cstdio>

#include "platform/core/blueprint.hpp"
#include "platform/core/engine.hpp"

namespace sw::game {
namespace {

// IsCollider in level_model.cpp lists the same four types, so a new collider type has to be added
// in both places.
const char* const kColliderTypes[] = {"BoxCollider", "SphereCollider", "CapsuleCollider",
                                      "MeshCollider"};

// Totals over one Walk of the tree. They are compared only after the walk, because a missing or
// second object cannot be known before the last node.
struct Census {
    int playerPositions = 0;
    int failVolumes = 0;
    int finishCameras = 0;
    int finishPoints = 0;
    int finishEffects = 0;
};

bool HasComponent(const Json& node, const std::string& type) {
    if (!node.contains("components")) return false;
    for (const Json& c : node["components"]) {
        if (c.value("type", std::string()) == type) return true;
    }
    return false;
}

// The trigger has to sit on this very object, as children are not searched. A collider without
// "isTrigger" counts as solid.
bool HasTrigger(const Json& node) {
    if (!node.contains("components")) return false;
    for (const Json& c : node["components"]) {
        for (const char* type : kColliderTypes) {
            if (c.value("type", std::string()) == type && c.value("isTrigger", false)) return true;
        }
    }
    return false;
}

// Visits a node before its children, so the error thrown is for the first bad node in document
// order. The "active" flag is not looked at: switched-off objects count too.
void Walk(const Json& node, const std::string& file, const std::string& where, Census& census) {
    const std::string name = node.value("name", std::string("GameObject"));
    const std::string tag = node.value("tag", std::string("Untagged"));
    // The root's path is empty, which would leave the error without a place.
    const std::string at = where.empty() ? "root" : where;
    if (name == "PlayerPosition") ++census.playerPositions;
    const bool failVolume = name == "LF_Trigger";
    // Names must match exactly, but tags match on a part, so a tag such as "CameraTrigger2" counts
    // as well.
    const bool finishCamera = tag.find("CameraTrigger") != std::string::npos;
    if (failVolume) ++census.failVolumes;
    if (name == "center") ++census.finishPoints;
    if (name == "particleFinal") {
        if (!HasComponent(node, "ParticleSystem")) {
            throw BlueprintError(file, at, "\"particleFinal\" needs a ParticleSystem");
        }
        ++census.finishEffects;
    }
    if (finishCamera) ++census.finishCameras;
    const bool marked = failVolume || finishCamera || name == "LC_Trigger" ||
                        tag.find("SavePoint") != std::string::npos ||
                        tag.find("StartParticle") != std::string::npos ||
                        tag.find("EndParticle") != std::string::npos;
    if (marked && !HasTrigger(node)) {
        throw BlueprintError(file, at,
                             "\"" + name + "\" (tag \"" + tag +
                                 "\") is a marked volume but has no trigger collider");
    }
    if (!node.contains("children")) return;
    const Json& children = node["children"];
    // Gives paths like "children[2].children[0]", with no leading dot for the root's own children.
    const std::string prefix = where.empty() ? "" : where + ".";
    for (std::size_t i = 0; i < children.size(); ++i)
        Walk(children[i], file, prefix + "children[" + std::to_string(i) + "]", census);
}

// The autopilot holds speeds[i] up to points[i]: one speed per point, two points at least.
void CheckRoute(const Json& root, const std::string& file) {
    // CheckLevel has already found a LevelRoute on the root, so "components" is sure to exist
    // here.
    const Json& components = root["components"];
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Json& route = components[i];
        if (route.value("type", std::string()) != "LevelRoute") continue;
        const std::string at = "components[" + std::to_string(i) + "]";
        // A missing array counts as length 0, so it fails the checks below with a plain message
        // instead of a JSON error.
        const std::size_t points = route.contains("points") ? route["points"].size() : 0;
        const std::size_t speeds = route.contains("speeds") ? route["speeds"].size() : 0;
        if (points < 2) {
            throw BlueprintError(
                file, at + ".points",
                "a route needs two points at least, got " + std::to_string(points));
        }
        // Four points with three speeds fail here, since the last point would have no speed to go
        // with it.
        if (speeds != points) {
            throw BlueprintError(file, at + ".speeds",
                                 "expected one speed per point (" + std::to_string(points) +
                                     "), got " + std::to_string(speeds));
        }
    }
}

}  // namespace

std::string LevelLoader::ResourceName(const std::string& folder, int index) {
    char name[32];
    // The index is padded to two digits: 3 gives "/level03" and 10 gives "/level10".
    std::snprintf(name, sizeof name, "/level%02d", index);
    return "levels/" + folder + name;
}

void LevelLoader::CheckLevel(const Blueprint& level) {
    const Json& root = level.document();
    const std::string& file = level.source();
    // These must be on the root itself; the same component on a child does not count.
    for (const char* type : {"SavePointManager", "LevelRoute"}) {
        if (!HasComponent(root, type))
            throw BlueprintError(file, "components", std::string("the level root needs a ") + type);
    }
    Census census;
    Walk(root, file, "", census);
    // The start point must be unique, while the other counts below need only be above zero.
    if (census.playerPositions != 1) {
        throw BlueprintError(file, "",
                             "expected one \"PlayerPosition\" start point, found " +
                                 std::to_string(census.playerPositions));
    }
    if (census.failVolumes == 0) throw BlueprintError(file, "", "no \"LF_Trigger\" fail volume");
    if (census.finishCameras == 0)
        throw BlueprintError(file, "", "no volume tagged \"CameraTrigger\" at the finish");
    // The finish camera brakes the vehicle towards these; without them a run that reached
    // the finish would only end by running out of time.
    if (census.finishPoints == 0) throw BlueprintError(file, "", "no \"center\" finish point");
    if (census.finishEffects == 0)
        throw BlueprintError(file, "", "no \"particleFinal\" finish effect");
    CheckRoute(root, file);
}

std::shared_ptr<Blueprint> LevelLoader::LoadLevel(Engine& engine, const std::string& folder,
                                                  int index) {
    auto level = engine.resources().Get<Blueprint>(ResourceName(folder, index));
    // A null blueprint is passed on unchecked, so a caller can tell an absent level from an unfit
    // one, which throws.
    if (level) CheckLevel(*level);
    return level;
}

}  // namespace sw::game
