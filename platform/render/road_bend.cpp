/*
 * Registers the chord's bend and length by name, the bend limited to ±90 degrees.
 */
#include "platform/render/road_bend.hpp"

#include "platform/core/component_registry.hpp"

namespace sw {

SW_REGISTER_COMPONENT(RoadBend) {
    t.Field("bend", &RoadBend::bend, {-90.0, 90.0})
        .Field("length", &RoadBend::length, FieldLimits::Length());
}

}  // namespace sw
