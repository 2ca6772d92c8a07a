#pragma once

#include "platform/core/field_traits.hpp"

namespace sw {

class Engine;
class GameObject;

/// The whole scene (every root, persistent ones too) in blueprint form, with the active
/// scene's name and index and each object's active-in-scene state.
Json DumpScene(Engine& engine);
/// One object tree in blueprint form; references as scene paths.
Json DumpObject(const GameObject& object);

}  // namespace sw
