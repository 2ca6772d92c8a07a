#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <vector>

#include "frontend/desktop/primitive_geometry.hpp"

namespace sw {

/// How one face of a built mesh is finished: its colour, how glossy (0 matte .. 1 lacquer)
/// and how self-lit (0 lit by the sun .. 1 a lamp) it is.
struct Surface {
    glm::vec3 color{1.0f};
    float gloss = 0.0f;
    float glow = 0.0f;
};

/// A closed ring of points, all rings of one loft with the same count, in order around it.
using Ring = std::vector<glm::vec3>;

/// Grows a MeshGeometry from lofts, boxes and tubes, each face with its own Surface. Every
/// triangle is wound counter-clockwise about its outward side whatever order its points
/// come in, so back-face culling never drops a part.
class MeshBuilder {
  public:
    /// Which surface the quad between ring `ring` and `ring + 1`, from point `point` to
    /// `point + 1`, takes; `middle` is the quad's centre.
    using Painter = std::function<Surface(int ring, int point, const glm::vec3& middle)>;

    /// Skins consecutive rings into a tube with smooth normals; caps each end with a fan
    /// when asked. "Outward" is away from the line through the rings' centres.
    void Loft(const std::vector<Ring>& rings, bool capStart, bool capEnd, const Painter& paint,
              const Surface& caps);
    /// A box with edges rounded to `radius`, centred at `centre`, `half` its half extents.
    void RoundedBox(const glm::vec3& centre, const glm::vec3& half, float radius,
                    const Surface& surface);
    /// A round bar from `a` to `b`.
    void Tube(const glm::vec3& a, const glm::vec3& b, float radius, const Surface& surface,
              int sides = 8);
    /// A flat polygon fanned from `centre`, facing `normal`.
    void Fan(const glm::vec3& centre, const Ring& outline, const glm::vec3& normal,
             const Surface& surface);
    /// A flat quad facing `normal` (any point order around it).
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec3& normal, const Surface& surface);

    MeshGeometry& geometry() { return geometry_; }
    /// The mesh with its equal vertices merged: the faces of a smooth loft share their
    /// corners, so each is shaded once instead of once per triangle round it.
    MeshGeometry Take();

  private:
    void Triangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                  const glm::vec3& outward);

    MeshGeometry geometry_;
};

/// The points of a rectangle with rounded corners in the plane spanned by `u` and `v`
/// about `centre`: half sizes `halfU` and `halfV`, corner `radius`, `arc` points per
/// corner. `splitsU`/`splitsV` add points along the straight edges (offsets from the
/// centre), so painted bands get edges of their own. Counter-clockwise from +u, +v.
Ring RoundedRectRing(const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v, float halfU,
                     float halfV, float radius, int arc, const std::vector<float>& splitsU = {},
                     const std::vector<float>& splitsV = {});

}  // namespace sw
