/*
 * Checks a level's JSON against the rules the gameplay relies on and returns the broken ones as
 * problems, each with a file, a path into the document and a message. Check first builds the
 * document as a blueprint, then reads it again as a LevelModel, whose nodes, route and speeds feed
 * a row of separate checks. Those checks leave the model alone, take their thresholds from limits_
 * and append to one shared list, so none needs another's result. Where a check lacks what it
 * measures, such as a route of two points, it returns quietly because another check reports the
 * gap.
 */
#include "game/scenes/level_checker.hpp"

#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "game/scenes/level_model.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/tween/ease.hpp"

namespace sw::game {
namespace {

using Node = LevelModel::Node;

// Tags that mark a volume the vehicle's trigger handler reacts to.
const char* const kMarkedTags[] = {"SavePoint", "SavePointHelp", "StartParticle", "EndParticle",
                                   "CameraTrigger"};
// These volumes are known by object name instead of tag; CheckMarks demands a trigger collider for
// either kind.
const char* const kMarkedNames[] = {"LF_Trigger", "LC_Trigger"};

// Two decimals keep the messages short, and snprintf cuts an enormous value to the buffer instead
// of running past it.
std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

std::string Vec(const glm::vec3& v) {
    return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ")";
}

// Builds the path shown in a problem. With an empty node path, component 3 and field "points" it
// gives "components[3].points"; the field is ignored when no component is given.
std::string At(const Node& node, int component = -1, const std::string& field = "") {
    std::string path = node.path;
    if (component >= 0) {
        path += (path.empty() ? "" : ".") + std::string("components[") + std::to_string(component) +
                "]";
        if (!field.empty()) path += "." + field;
    }
    return path;
}

bool HasTrigger(const Node& node) {
    return std::any_of(node.volumes.begin(), node.volumes.end(),
                       [](const LevelModel::Volume& v) { return v.trigger; });
}

bool IsSavePoint(const Node& node) {
    return node.tag == "SavePoint" || node.tag == "SavePointHelp";
}

// Fastest a mover can carry what rides on it, m/s, at 60 frames a second.
float CarrierSpeed(const Node& node) {
    // Takes the larger of the two movers' speeds, not their sum, and stays at zero for a node that
    // has neither.
    float speed = 0.0f;
    if (const Json* m = node.Component("MovementAnimation")) {
        const int type = m->value("movementType", 0);
        const float pace = m->value("SpeedOfRotandLinear", 2.0f);
        // Movement type 1 adds no speed here, and a pace of zero or less is skipped because the
        // pace is a divisor below.
        if (type != 1 && pace > 0.0f) {
            float peak = 0.0f;
            if (m->contains("SmoothMovementCurve")) {
                for (const Json& key : (*m)["SmoothMovementCurve"]) {
                    // A curve key may be an array, whose second element is the value, or an object
                    // with a "value" field.
                    const float v = key.is_array() ? key[1].get<float>() : key.value("value", 0.0f);
                    peak = std::max(peak, v);
                }
            }
            // Frames needed for one full movement. With a pace of 0.1 and a curve peak of 1 this
            // is 10 / 1.767, about 5.7 frames, so a 3 m movement runs at 180 / 5.66, about 31.8
            // m/s. The added 0.1 keeps the divisor above zero for a flat curve, and the floor of
            // one frame below limits the speed to the whole length in a single frame.
            const float frames = (1.0f / pace) / (100.0f * peak / 60.0f + 0.1f);
            speed = std::max(speed,
                             m->value("LenghtOfMovement", 3.0f) * 60.0f / std::max(frames, 1.0f));
        }
    }
    // The sign of the speed only gives a direction, so the magnitude is what counts.
    if (const Json* m = node.Component("ObstacleMovement"))
        speed = std::max(speed, std::abs(m->value("Speed", 0.0f)));
    return speed;
}

// One allowed range for an integer field of a component type; CheckFields walks the table of these
// for each node.
struct EnumRule {
    const char* type;
    const char* field;
    int low;
    int high;
    std::set<int> only;  // when not empty, the allowed values
};

// The ease limits follow kEaseCount, so a new ease widens them by itself. Coins lists its values
// as well as a range, so 3 lies within 1..5 and is still refused.
const EnumRule kEnumRules[] = {
    {"Coins", "CoinsValue", 1, 5, {1, 5}},
    {"CubeMoveTo", "AnimationType", 0, kEaseCount - 1, {}},
    {"ObjectRotateTo", "AnimationType", 0, kEaseCount - 1, {}},
    {"depth", "mode", 1, 7, {}},
    {"MovementAnimation", "movementType", 0, 2, {}},
    {"MovementAnimation", "MovementAxis", 0, 2, {}},
    {"MovementAnimation", "LinearmotionType", 0, 1, {}},
    {"MovementAnimation", "rotationMotionType", 0, 1, {}},
};

}  // namespace

// A problem about the whole file has an empty path, and the middle part is then left out with its
// colon.
std::string LevelChecker::Problem::Text() const {
    return file + ": " + (path.empty() ? std::string() : path + ": ") + message;
}

// Takes the highest top speed of the VehicleController components in the given files. Files that
// can't be opened or parsed, or have no components, are skipped, so a result of zero can mean that
// no vehicle was found. A controller without tuning or topSpeed counts as 30.
float LevelChecker::FastestVehicle(const std::vector<std::string>& files) {
    float fastest = 0.0f;
    for (const std::string& file : files) {
        std::ifstream in(file);
        if (!in) continue;
        const Json doc = Json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.contains("components")) continue;
        for (const Json& c : doc["components"]) {
            if (c.value("type", std::string()) != "VehicleController") continue;
            const Json tuning = c.value("tuning", Json::object());
            fastest = std::max(fastest, tuning.value("topSpeed", 30.0f));
        }
    }
    return fastest;
}

std::vector<LevelChecker::Problem> LevelChecker::CheckFile(const std::string& file) const {
    std::ifstream in(file);
    if (!in) return {{file, "", "cannot be read"}};
    // With exceptions switched off the parser returns a discarded value for bad text, which
    // becomes a single problem here instead of a throw.
    Json document = Json::parse(in, nullptr, false);
    if (document.is_discarded()) return {{file, "", "is not valid JSON"}};
    return Check(document, file);
}

std::vector<LevelChecker::Problem> LevelChecker::Check(const Json& document,
                                                       const std::string& file) const {
    std::vector<Problem> out;
    try {
        Blueprint::FromJson(document, file);
    } catch (const BlueprintError& e) {
        // The object-tree rules (types, fields, references) fail first; say so and go on
        // with the shape checks, which read only what they need.
        std::string message = e.what();
        // The exception's text may already start with the file and place that Text() puts in
        // front, so that prefix is cut off to avoid printing it twice.
        const std::string prefix = file + ": " + (e.where().empty() ? "" : e.where() + ": ");
        if (message.rfind(prefix, 0) == 0) message = message.substr(prefix.size());
        out.push_back({file, e.where(), message});
    }
    // Reading the model or a field of an unexpected type can throw. The problems gathered up to
    // then stay in the list, and the checks after the throwing one are not run.
    try {
        const LevelModel level(document);
        CheckMarks(level, file, out);
        CheckRoute(level, file, out);
        CheckTriggers(level, file, out);
        CheckCoins(level, file, out);
        CheckFailVolume(level, file, out);
        CheckSavePoints(level, file, out);
        CheckFields(level, file, out);
        CheckDuplicates(level, file, out);
    } catch (const std::exception& e) {
        out.push_back({file, "", std::string("cannot be read as a level: ") + e.what()});
    }
    return out;
}

void LevelChecker::CheckMarks(const LevelModel& level, const std::string& file,
                              std::vector<Problem>& out) const {
    const Node& root = level.root();
    for (const char* type : {"SavePointManager", "LevelRoute"}) {
        if (!root.Component(type))
            out.push_back({file, "components", std::string("the level root needs a ") + type});
    }
    // Groups the nodes by name for the counts below. The pointers lead into the level's own node
    // list, so they hold only as long as the level does.
    std::map<std::string, std::vector<const Node*>> named;
    for (const Node& node : level.nodes()) {
        named[node.name].push_back(&node);
        // A node is marked by either its tag or its name, and both lists lead to the same demand
        // for a trigger.
        const bool marked = std::any_of(std::begin(kMarkedTags), std::end(kMarkedTags),
                                        [&](const char* t) { return node.tag == t; }) ||
                            std::any_of(std::begin(kMarkedNames), std::end(kMarkedNames),
                                        [&](const char* n) { return node.name == n; });
        if (marked && !HasTrigger(node)) {
            out.push_back({file, At(node),
                           "\"" + node.name + "\" (tag \"" + node.tag +
                               "\") is a marked volume but has no trigger collider"});
        }
        if (node.Component("Coins")) {
            // A sphere without an "isTrigger" field counts as solid, so it is reported just like a
            // missing sphere.
            const int sphere = node.ComponentIndex("SphereCollider");
            if (sphere < 0 || !(*node.json)["components"][static_cast<std::size_t>(sphere)].value(
                                  "isTrigger", false))
                out.push_back(
                    {file, At(node), "coin \"" + node.name + "\" needs a trigger SphereCollider"});
        }
    }
    // Looks the name up before indexing, because operator[] on the map would add an empty entry
    // for a name that isn't there.
    auto count = [&](const char* name) { return named.count(name) ? named[name].size() : 0u; };
    if (count("PlayerPosition") != 1)
        out.push_back({file, "",
                       "expected one \"PlayerPosition\" start point, found " +
                           std::to_string(count("PlayerPosition"))});
    if (count("LF_Trigger") == 0) out.push_back({file, "", "no \"LF_Trigger\" fail volume"});
    if (count("LC_Trigger") != 1)
        out.push_back({file, "",
                       "expected one \"LC_Trigger\" finish freeze, found " +
                           std::to_string(count("LC_Trigger"))});
    if (count("center") == 0) out.push_back({file, "", "no \"center\" finish point"});
    // The count is tested first because front() on an empty list is undefined. Only the first
    // object of that name is examined.
    if (count("particleFinal") == 0 || !named["particleFinal"].front()->Component("ParticleSystem"))
        out.push_back({file, "", "no \"particleFinal\" object with a ParticleSystem"});
    const bool finishCamera = std::any_of(level.nodes().begin(), level.nodes().end(),
                                          [](const Node& n) { return n.tag == "CameraTrigger"; });
    if (!finishCamera)
        out.push_back({file, "", "no volume tagged \"CameraTrigger\" at the finish"});

    const int managerIndex = root.ComponentIndex("SavePointManager");
    // A missing manager was already reported at the top of this method, so its references are
    // passed over.
    if (managerIndex < 0) return;
    const Json& manager = (*root.json)["components"][static_cast<std::size_t>(managerIndex)];
    // Checks one reference field of the manager. The "needs" text is a component type the target
    // must have, an empty string when any existing object will do, or "LC_Trigger", which is
    // compared with the target's name instead.
    auto refs = [&](const char* field, const char* needs, bool list) {
        if (!manager.contains(field)) {
            out.push_back({file, At(root, managerIndex, field), "missing"});
            return;
        }
        const Json& value = manager[field];
        // A single reference is wrapped in an array so the loop below serves both forms; the
        // message path gets an index only for a real list.
        const Json items = list ? value : Json::array({value});
        if (list && (!value.is_array() || value.empty())) {
            out.push_back({file, At(root, managerIndex, field),
                           "needs at least one reference, found " + value.dump()});
            return;
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string where =
                At(root, managerIndex, field) + (list ? "[" + std::to_string(i) + "]" : "");
            // An entry that is no object, or has no "ref", is looked up as "?", which then shows
            // up in the message as the path that names nothing.
            const std::string path =
                items[i].is_object() ? items[i].value("ref", std::string("?")) : std::string("?");
            const Node* target = level.Resolve(path);
            if (!target) {
                out.push_back(
                    {file, where, "reference \"" + path + "\" names no object of the level"});
            } else if (std::string(needs) == "LC_Trigger" ? target->name != "LC_Trigger"
                                                          : *needs && !target->Component(needs)) {
                out.push_back(
                    {file, where,
                     "\"" + path + "\" should be " +
                         (std::string(needs) == "LC_Trigger" ? std::string("the \"LC_Trigger\"")
                                                             : std::string("a ") + needs)});
            }
        }
    };
    refs("ListOfStartParticles", "ParticleSystem", true);
    refs("ListOfEndParticles", "ParticleSystem", true);
    refs("CameraRotateObj", "", true);
    refs("LcTrigger", "LC_Trigger", false);
}

void LevelChecker::CheckRoute(const LevelModel& level, const std::string& file,
                              std::vector<Problem>& out) const {
    const int index = level.root().ComponentIndex("LevelRoute");
    // CheckMarks reports a root without a LevelRoute, so nothing is added here.
    if (index < 0) return;
    const std::string where = At(level.root(), index);
    const auto& points = level.route();
    const auto& speeds = level.speeds();
    // A single waypoint makes no segment, and the remaining rules of this method are about steps
    // along a road, so the check ends here.
    if (points.size() < 2) {
        out.push_back({file, where + ".points",
                       "needs two waypoints or more, found " + std::to_string(points.size())});
        return;
    }
    // A mismatch doesn't stop the check: the loops below each run over their own list and never
    // index one by the other's size.
    if (speeds.size() != points.size()) {
        out.push_back({file, where + ".speeds",
                       "needs one speed per waypoint: " + std::to_string(points.size()) +
                           " points, " + std::to_string(speeds.size()) + " speeds"});
    }
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        // Written as a negated comparison so that NaN fails too. Zero is refused, while topSpeed
        // itself is allowed.
        if (!(speeds[i] > 0.0f) || speeds[i] > limits_.topSpeed)
            out.push_back(
                {file, where + ".speeds[" + std::to_string(i) + "]",
                 "speed " + Num(speeds[i]) + " m/s is outside 0.." + Num(limits_.topSpeed)});
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string at = where + ".points[" + std::to_string(i) + "]";
        if (i > 0) {
            const float step = glm::length(points[i] - points[i - 1]);
            if (step > limits_.maxRouteStep) {
                out.push_back({file, at,
                               "waypoint " + Vec(points[i]) + " is " + Num(step) +
                                   " m from the one before (at most " + Num(limits_.maxRouteStep) +
                                   ")"});
            }
        }
        // SurfaceBelow fills this in, but only its yes or no matters here. The probe starts 0.3 m
        // above the waypoint so that a point lying right on the road is tested from above it.
        float height = 0.0f;
        // A waypoint at a ramp's lip or a slab's end sits on the edge of its volume.
        if (!level.SurfaceBelow(points[i] + glm::vec3(0, 0.3f, 0), 3.0f, height, 0.15f))
            out.push_back({file, at, "waypoint " + Vec(points[i]) + " has no road under it"});
    }
}

void LevelChecker::CheckTriggers(const LevelModel& level, const std::string& file,
                                 std::vector<Problem>& out) const {
    // Walks the route in steps of 0.25 m and measures each trigger it enters, because a fast
    // vehicle must stay inside a trigger for enough physics steps to be noticed.
    const auto& points = level.route();
    if (points.size() < 2) return;
    // Holds the volumes already measured. Each is judged once, along the direction of the segment
    // that first enters it, or it would be reported again at each sample inside it.
    std::set<std::pair<const Node*, std::size_t>> seen;
    for (std::size_t s = 0; s + 1 < points.size(); ++s) {
        const glm::vec3 a = points[s], b = points[s + 1];
        const float length = glm::length(b - a);
        // Waypoints that nearly coincide give no usable direction, and dividing by their distance
        // could divide by zero.
        if (length < 1e-3f) continue;
        const glm::vec3 dir = (b - a) / length;
        for (float t = 0.0f; t <= length; t += 0.25f) {
            const glm::vec3 p = a + dir * t;
            for (const Node& node : level.nodes()) {
                // The fail volume has its own rules in CheckFailVolume, and inactive nodes are not
                // measured.
                if (!node.active || node.name == "LF_Trigger") continue;
                for (std::size_t v = 0; v < node.volumes.size(); ++v) {
                    const LevelModel::Volume& volume = node.volumes[v];
                    if (!volume.trigger || seen.count({&node, v}) || !volume.Contains(p)) continue;
                    seen.insert({&node, v});
                    // A trigger may ride on a moving ancestor, so the parents are climbed until
                    // the index is negative. The fastest mover in the chain counts; speeds are not
                    // added up.
                    float carrier = 0.0f;
                    for (const Node* n = &node; n;
                         n = n->parent < 0 ? nullptr
                                           : &level.nodes()[static_cast<std::size_t>(n->parent)])
                        carrier = std::max(carrier, CarrierSpeed(*n));
                    // The distance covered in the required number of steps, with the mover assumed
                    // to come head on. For instance, 30 m/s plus a carrier at 6 m/s, with steps of
                    // 0.02 s and two steps deep, needs 36 * 0.02 * 2 = 1.44 m.
                    const float needed =
                        (limits_.topSpeed + carrier) * limits_.physicsStep * limits_.stepsDeep;
                    const float depth = volume.DepthAlong(dir);
                    // The extra millimetre keeps a trigger of exactly the needed depth from
                    // failing through rounding.
                    if (depth + 1e-3f < needed) {
                        out.push_back({file, At(node, node.volumeComponent[v]),
                                       "trigger \"" + node.name + "\" is " + Num(depth) +
                                           " m deep along the route, needs " + Num(needed) +
                                           " m (" + Num(limits_.topSpeed + carrier) + " m/s for " +
                                           Num(limits_.stepsDeep) + " physics steps)"});
                    }
                }
            }
        }
    }
}

void LevelChecker::CheckCoins(const LevelModel& level, const std::string& file,
                              std::vector<Problem>& out) const {
    if (level.route().size() < 2) return;
    for (const Node& node : level.nodes()) {
        if (!node.Component("Coins")) continue;
        float horizontal = 0.0f;
        const float d = level.DistanceToRoute(node.position, nullptr, &horizontal);
        // Recovers the height difference from the full and the horizontal distance: 5 m away and 3
        // m beside gives 4 m above or below. Rounding can make the difference of squares slightly
        // negative, hence the floor at zero before the root. The two parts have separate limits.
        const float vertical = std::sqrt(std::max(0.0f, d * d - horizontal * horizontal));
        if (horizontal > limits_.coinReach || vertical > limits_.coinHeightReach) {
            out.push_back({file, At(node),
                           "coin at " + Vec(node.position) + " is " + Num(horizontal) +
                               " m beside and " + Num(vertical) + " m above or below the route"});
        }
    }
}

void LevelChecker::CheckFailVolume(const LevelModel& level, const std::string& file,
                                   std::vector<Problem>& out) const {
    std::vector<const LevelModel::Volume*> fails;
    for (const Node& node : level.nodes()) {
        if (node.name != "LF_Trigger") continue;
        for (const auto& v : node.volumes)
            if (v.trigger) fails.push_back(&v);
    }
    // A missing fail volume, or one without a trigger, is already reported by CheckMarks.
    if (fails.empty()) return;
    // True when one single fail volume has its top more than 1 m below the point and contains the
    // spot beneath it, along with two opposite corners offset by the margin in x and z.
    auto under = [&](const glm::vec3& p, float margin) {
        for (const auto* v : fails) {
            const float top = v->center.y + v->half.y;
            // The probe sits at the volume's own centre height, so the containment tests are about
            // the ground area and not about how far down the volume lies.
            const glm::vec3 probe{p.x, v->center.y, p.z};
            if (top < p.y - 1.0f && v->Contains(probe, 0.0f) &&
                v->Contains(probe + glm::vec3(margin, 0, margin)) &&
                v->Contains(probe - glm::vec3(margin, 0, margin)))
                return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < level.route().size(); ++i) {
        const glm::vec3 p = level.route()[i];
        // A car that leaves the road must meet the volume wherever it lands.
        if (!under(p, 20.0f)) {
            const int index = level.root().ComponentIndex("LevelRoute");
            out.push_back(
                {file, At(level.root(), index, "points[" + std::to_string(i) + "]"),
                 "the fail volume is not under waypoint " + Vec(p) + " with 20 m to spare"});
            // One report is enough, since a misplaced volume would otherwise repeat it for
            // waypoint after waypoint. The solid pieces are not looked at in that case.
            return;
        }
    }
    for (const Node& node : level.nodes()) {
        if (!node.active) continue;
        for (std::size_t v = 0; v < node.volumes.size(); ++v) {
            // Solid pieces are judged by their centre alone, without a margin; triggers need
            // nothing beneath them.
            if (node.volumes[v].trigger || under(node.volumes[v].center, 0.0f)) continue;
            out.push_back({file, At(node, node.volumeComponent[v]),
                           "\"" + node.name + "\" at " + Vec(node.volumes[v].center) +
                               " is not above the fail volume"});
        }
    }
}

void LevelChecker::CheckSavePoints(const LevelModel& level, const std::string& file,
                                   std::vector<Problem>& out) const {
    const auto& points = level.route();
    if (points.size() < 2) return;
    const auto& speeds = level.speeds();
    // Driving time to each waypoint, for the cost of a fail.
    std::vector<float> seconds(points.size(), 0.0f);
    // Each segment is driven at the mean of its end speeds, at least 1 m/s: 30 m between speeds of
    // 10 and 20 takes 30 / 15 = 2 s. A missing start speed counts as 10, and a missing end speed
    // repeats the start speed.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float v0 = i - 1 < speeds.size() ? speeds[i - 1] : 10.0f;
        const float v1 = i < speeds.size() ? speeds[i] : v0;
        seconds[i] = seconds[i - 1] +
                     glm::length(points[i] - points[i - 1]) / std::max(1.0f, 0.5f * (v0 + v1));
    }
    // Estimates when the vehicle passes a point by projecting it onto its nearest segment and
    // blending the times of both ends. A point 4 m along a 10 m segment that runs from 2 s to 4 s
    // gives 2.8 s.
    auto timeAt = [&](const glm::vec3& p) {
        int segment = 0;
        level.DistanceToRoute(p, &segment);
        const glm::vec3 a = points[static_cast<std::size_t>(segment)],
                        b = points[static_cast<std::size_t>(segment) + 1];
        const float len2 = glm::length2(b - a);
        // A segment of zero length would divide by zero, so its start is used; the clamp keeps
        // points beyond an end within the segment's times.
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, b - a) / len2, 0.0f, 1.0f) : 0.0f;
        const std::size_t s = static_cast<std::size_t>(segment);
        return seconds[s] + t * (seconds[s + 1] - seconds[s]);
    };
    std::vector<std::pair<float, const Node*>> restarts;
    float finish = -1.0f;
    const Node* finishNode = nullptr;
    for (const Node& node : level.nodes()) {
        // A negative finish means none has been found yet, so the first CameraTrigger sets it and
        // later ones are ignored.
        if (node.tag == "CameraTrigger" && finish < 0.0f) {
            finish = timeAt(node.position);
            finishNode = &node;
        }
        if (!IsSavePoint(node)) continue;
        // Recorded before the placement rules below, so a badly placed save point still counts as
        // a restart and doesn't cause a second report about the gap.
        restarts.push_back({timeAt(node.position), &node});
        int segment = 0;
        float horizontal = 0.0f;
        level.DistanceToRoute(node.position, &segment, &horizontal);
        float height = 0.0f;
        const bool ground = level.SurfaceBelow(node.position, 2.0f, height);
        // Accepts heights from 0.3 to 1.2 m above the road. Each save point gets at most one
        // placement report, as the first broken rule moves on to the next node.
        if (!ground || node.position.y - height < 0.3f || node.position.y - height > 1.2f) {
            out.push_back(
                {file, At(node),
                 "save point at " + Vec(node.position) +
                     (ground ? " stands " + Num(node.position.y - height) + " m above the road"
                             : std::string(" has no road under it")) +
                     " (0.6 m up)"});
            continue;
        }
        if (horizontal > 3.0f) {
            out.push_back({file, At(node),
                           "save point at " + Vec(node.position) + " is " + Num(horizontal) +
                               " m off the route (at most 3)"});
            continue;
        }
        const glm::vec3 along = points[static_cast<std::size_t>(segment) + 1] -
                                points[static_cast<std::size_t>(segment)];
        const glm::vec3 forward = node.Forward();
        // Compares the headings seen from above, ignoring slope: a route along +z and a save point
        // facing equally along +x and +z are 45 degrees apart. The clamp keeps a dot product
        // rounded past 1 from turning acos into NaN.
        const float angle = glm::degrees(
            std::acos(std::clamp(glm::dot(glm::normalize(glm::vec2(along.x, along.z)),
                                          glm::normalize(glm::vec2(forward.x, forward.z))),
                                 -1.0f, 1.0f)));
        if (angle > limits_.savePointHeading) {
            out.push_back({file, At(node),
                           "save point faces " + Num(angle) +
                               " degrees away from the route (at most " +
                               Num(limits_.savePointHeading) + ")"});
        }
    }
    // The gaps are taken between neighbours, so the restarts must be in driving order and not in
    // the order of the nodes.
    std::sort(restarts.begin(), restarts.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    float last = 0.0f;
    // Added after the sort so the finish stays last. Without a finish volume its node is null,
    // which ends the loop below before the time of -1 is used.
    restarts.push_back({finish, finishNode});
    for (const auto& [time, node] : restarts) {
        if (!node) break;
        // The first gap runs from the start of the route. With restarts at 20 s and 50 s, a finish
        // at 65 s and a limit of 25 s, the gaps are 20, 30 and 15, and only the restart at 50 s is
        // reported.
        if (time - last > limits_.maxRestartGap) {
            out.push_back({file, At(*node),
                           Num(time - last) +
                               " s of driving since the last restart point (at most " +
                               Num(limits_.maxRestartGap) + ")"});
        }
        last = std::max(last, time);
    }
}

void LevelChecker::CheckFields(const LevelModel& level, const std::string& file,
                               std::vector<Problem>& out) const {
    for (const Node& node : level.nodes()) {
        for (const EnumRule& rule : kEnumRules) {
            const int index = node.ComponentIndex(rule.type);
            if (index < 0) continue;
            const Json& c = (*node.json)["components"][static_cast<std::size_t>(index)];
            // A field left out is accepted; only a value that is written down is checked.
            if (!c.contains(rule.field)) continue;
            const Json& v = c[rule.field];
            // Demands a JSON integer, so 1.0, true and "1" are all refused even where 1 is
            // allowed.
            const bool whole = v.is_number_integer();
            const int value = whole ? v.get<int>() : 0;
            const bool ok = whole && value >= rule.low && value <= rule.high &&
                            (rule.only.empty() || rule.only.count(value));
            if (!ok) {
                std::string allowed;
                if (rule.only.empty()) {
                    allowed = std::to_string(rule.low) + ".." + std::to_string(rule.high);
                } else {
                    for (int a : rule.only)
                        allowed += (allowed.empty() ? "" : " or ") + std::to_string(a);
                }
                out.push_back(
                    {file, At(node, index, rule.field), v.dump() + " is not one of " + allowed});
            }
        }
        const int move = node.ComponentIndex("Move");
        if (move >= 0) {
            const Json& c = (*node.json)["components"][static_cast<std::size_t>(move)];
            // A missing "Tiles" field, or one that is no array, counts as zero tiles and falls
            // under the same message.
            const std::size_t tiles =
                c.contains("Tiles") && c["Tiles"].is_array() ? c["Tiles"].size() : 0;
            if (tiles < 2)
                out.push_back(
                    {file, At(node, move, "Tiles"),
                     "an endless road needs two tiles or more, found " + std::to_string(tiles)});
        }
    }
}

void LevelChecker::CheckDuplicates(const LevelModel& level, const std::string& file,
                                   std::vector<Problem>& out) const {
    // Maps a description of each node to the first node that has it. Nodes without components are
    // skipped, since plain holders may share a place.
    std::map<std::string, const Node*> places;
    for (const Node& node : level.nodes()) {
        if (!node.json->contains("components") || (*node.json)["components"].empty()) continue;
        std::string key;
        char pose[160];
        // Rounding makes near-equal poses match: heights of 1.001 and 1.004 both become "1.00".
        // The parent's index is part of the key, so only children of the same parent can be
        // duplicates.
        std::snprintf(pose, sizeof pose, "%.2f %.2f %.2f|%.2f %.2f %.2f|%.3f %.3f %.3f %.3f|%d|",
                      node.position.x, node.position.y, node.position.z, node.scale.x, node.scale.y,
                      node.scale.z, node.rotation.w, node.rotation.x, node.rotation.y,
                      node.rotation.z, node.parent);
        key = pose;
        // Only the component types count, in their order; differing field values or names don't
        // tell two nodes apart.
        for (const Json& c : (*node.json)["components"])
            key += c.value("type", std::string()) + ",";
        // emplace keeps the existing entry, so a third copy is also reported against the first
        // one.
        auto [it, added] = places.emplace(key, &node);
        if (!added) {
            out.push_back({file, At(node),
                           "\"" + node.name + "\" stands at " + Vec(node.position) +
                               " with the same size and pieces as \"" + it->second->name + "\" (" +
                               it->second->path + ")"});
        }
    }
}

}  // namespace sw::game
