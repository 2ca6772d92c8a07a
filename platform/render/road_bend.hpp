#pragma once

#include "platform/core/component.hpp"

namespace sw {

/// Marks a road box as one chord of a curve, so the renderer draws its ends cut along the
/// bisectors of the turn: chords then meet edge to edge instead of overlapping in steps on
/// the inside and leaving notches on the outside. Render state only; the collider keeps
/// the full box.
class RoadBend : public Component {
  public:
    float bend = 0.0f;    ///< degrees the road turns over this chord, positive to the right
    float length = 0.0f;  ///< metres between the chord's two joints along its centre line
};

}  // namespace sw
