#include "platform/render/terrain.hpp"

#include "platform/core/component_registry.hpp"

namespace sw {

SW_REGISTER_COMPONENT(Terrain) {
    // Hills are drawn on a grid a few metres fine: spacing below that would only alias.
    t.Field("height", &Terrain::height, {0.0, 2000.0})
        .Field("clearance", &Terrain::clearance, FieldLimits::Length())
        .Field("rise", &Terrain::rise, {1.0, FieldLimits::kMaxCoordinate})
        .Field("spacing", &Terrain::spacing, {10.0, 1.0e4})
        .Field("seed", &Terrain::seed)
        .Field("peakTint", &Terrain::peakTint, {0.0, 4.0});
}

}  // namespace sw
