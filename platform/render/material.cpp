/*
 * Hands out materials by name from the engine's resources and lets component fields refer to them
 * by that name. Loading a field goes through Shared, so equal names end in one object; saving
 * writes the name alone, not the colours or textures.
 */
#include "platform/render/material.hpp"

#include "platform/core/engine.hpp"

namespace sw {

std::shared_ptr<Material> Material::Shared(Engine& engine, const std::string& name) {
    if (auto found = engine.resources().Get<Material>(name)) return found;
    // Registered before it is returned, so the next call with this name finds it.
    auto made = std::make_shared<Material>(name);
    engine.resources().Add<Material>(name, made);
    return made;
}

std::shared_ptr<Material> Material::Find(Engine& engine, const std::string& name) {
    // Unlike Shared, a miss adds nothing to the resources.
    return engine.resources().Get<Material>(name);
}

bool FieldTraits<std::shared_ptr<Material>>::Check(const Json& v, FieldCheck& c) {
    if (v.is_null() || (v.is_string() && !v.get<std::string>().empty())) return true;
    c.error = "expected the name of a material or null";
    return false;
}

void FieldTraits<std::shared_ptr<Material>>::Set(std::shared_ptr<Material>& m, const Json& v,
                                                 const FieldContext& ctx) {
    // Null is a valid value and unsets the field; only a name needs an engine.
    if (v.is_null()) {
        m.reset();
        return;
    }
    if (!ctx.engine)
        throw FieldSetError("no engine to hold material \"" + v.get<std::string>() + "\"");
    m = Material::Shared(*ctx.engine, v.get<std::string>());
}

Json FieldTraits<std::shared_ptr<Material>>::Get(const std::shared_ptr<Material>& m,
                                                 const DumpContext&) {
    if (!m) return nullptr;
    return m->name;
}

}  // namespace sw
