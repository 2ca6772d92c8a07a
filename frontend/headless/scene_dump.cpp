/*
 * Turns live objects into JSON, a scene being its name, build index and clock time plus one object
 * dump per root.
 */
#include "frontend/headless/scene_dump.hpp"

#include "platform/core/blueprint.hpp"
#include "platform/core/engine.hpp"

namespace sw {

Json DumpObject(const GameObject& object) {
    DumpContext ctx;
    // A reference to another object is written as its path under "ref", so the target is not
    // expanded in place.
    ctx.refOf = [](const GameObject* target) -> Json {
        return Json{{"ref", Engine::PathOf(*target)}};
    };
    return SerializeObject(object, ctx);
}

Json DumpScene(Engine& engine) {
    Json out = Json::object();
    out["scene"] = engine.scenes().activeSceneName();
    out["buildIndex"] = engine.scenes().activeSceneBuildIndex();
    out["time"] = engine.clock().time();
    Json roots = Json::array();
    for (GameObject* root : engine.Roots()) {
        Json node = DumpObject(*root);
        // The key appears only on persistent roots; readers must take its absence as false.
        if (root->persistent()) node["persistent"] = true;
        roots.push_back(std::move(node));
    }
    out["objects"] = std::move(roots);
    return out;
}

}  // namespace sw
