/*
 * Builds a full table of per-layer view distances from two parallel settings lists and hands it to
 * the camera on the same object. Table checks the settings and collects faults in a list that the
 * caller owns; OnStart adds its own check for the camera to that list. The table is applied only
 * if the list stays empty, so a single bad entry leaves all of the camera's distances untouched.
 */
#include "game/camera/farclip_culling.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(FarclipCulling) {
    t.Field("layers", &FarclipCulling::layers)
        .Field("layerDistance", &FarclipCulling::layerDistance);
}

std::vector<float> FarclipCulling::Table(std::vector<std::string>& errors) const {
    const std::string where = "FarclipCulling on \"" + Engine::PathOf(gameObject()) + "\": ";
    if (layerDistance.size() < layers.size()) {
        errors.push_back(where + "layerDistance has " + std::to_string(layerDistance.size()) +
                         " entries, fewer than the " + std::to_string(layers.size()) +
                         " of layers");
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] < 0 || layers[i] >= kLayerCount) {
            errors.push_back(where + "layers[" + std::to_string(i) +
                             "] = " + std::to_string(layers[i]) + " is not a layer (0..31)");
        }
    }
    if (!errors.empty()) return {};
    // Layers that are not named keep 0. With layers {8, 10} and distances {60, 120}, table[8]
    // becomes 60 and table[10] becomes 120; a layer named twice takes the later distance.
    std::vector<float> table(kLayerCount, 0.0f);
    for (std::size_t i = 0; i < layers.size(); ++i)
        table[static_cast<std::size_t>(layers[i])] = static_cast<float>(layerDistance[i]);
    return table;
}

void FarclipCulling::OnStart() {
    std::vector<std::string> errors;
    std::vector<float> table = Table(errors);
    Camera* camera = gameObject().GetComponent<Camera>();
    if (!camera) {
        errors.push_back("FarclipCulling on \"" + Engine::PathOf(gameObject()) +
                         "\": the object has no Camera");
    }
    // A half-applied table would hide the fault behind scenery that pops in at odd
    // distances; the camera keeps its own distances instead.
    for (const std::string& line : errors) Log::Error(line + "; view distances left as they were");
    if (!errors.empty()) return;
    camera->SetLayerCullDistances(table);
}

}  // namespace sw::game
