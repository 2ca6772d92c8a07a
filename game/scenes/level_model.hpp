#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "platform/core/field_traits.hpp"

namespace sw::game {

/// A level file's object tree flattened with world poses, for checks that look at the
/// level's shape without building it: where each object and collider is, which volumes
/// are triggers, and the route the autopilot drives.
class LevelModel {
  public:
    /// A collider's volume as an oriented box (spheres keep their radius as well).
    struct Volume {
        glm::vec3 center{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 half{0.5f};  ///< metres, along the box's own axes
        float radius = 0.0f;   ///< > 0 for a sphere
        bool trigger = false;

        bool Contains(const glm::vec3& p, float slack = 0.0f) const;
        /// Length of the straight line through the volume's centre along `direction`.
        float DepthAlong(const glm::vec3& direction) const;
    };

    struct Node {
        std::string path;  ///< "children[3].children[0]"; "" for the root
        std::string name;
        std::string tag;
        int layer = 0;
        bool active = true;  ///< this object and its ancestors
        int parent = -1;     ///< index into nodes
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1.0f};
        const Json* json = nullptr;
        std::vector<Volume> volumes;  ///< one per collider component, in order
        std::vector<int> volumeComponent;

        glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
        /// The component of type `type`, or null.
        const Json* Component(const std::string& type) const;
        /// Its index in "components", or -1.
        int ComponentIndex(const std::string& type) const;
    };

    explicit LevelModel(const Json& document);

    const std::vector<Node>& nodes() const { return nodes_; }
    const Node& root() const { return nodes_.front(); }
    /// The node a reference path ("A/B", "#2/C") names, or null.
    const Node* Resolve(const std::string& refPath) const;
    /// True when `node` or one of its ancestors carries a component of `type`.
    const Node* CarrierOf(const Node& node, const std::string& type) const;

    /// The route's waypoints and speeds (world = level space here).
    const std::vector<glm::vec3>& route() const { return route_; }
    const std::vector<float>& speeds() const { return speeds_; }
    /// Shortest distance from `p` to the route's polyline, with the segment it falls on.
    float DistanceToRoute(const glm::vec3& p, int* segment = nullptr,
                          float* horizontal = nullptr) const;
    /// Height of the highest solid surface at or below `p` within `reach` metres, or false;
    /// `slack` metres widen every volume (for points on an edge).
    bool SurfaceBelow(const glm::vec3& p, float reach, float& height, float slack = 0.0f) const;

  private:
    void Add(const Json& json, const std::string& path, int parent);

    std::vector<Node> nodes_;
    std::vector<glm::vec3> route_;
    std::vector<float> speeds_;
};

}  // namespace sw::game
