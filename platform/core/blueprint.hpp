#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/field_traits.hpp"

namespace sw {

class GameObject;

/// A blueprint that does not fit: names the file, the place inside it and the value.
class BlueprintError : public std::runtime_error {
  public:
    BlueprintError(const std::string& file, const std::string& where, const std::string& message)
        : std::runtime_error(file + ": " + (where.empty() ? std::string() : where + ": ") +
                             message),
          file_(file),
          where_(where) {}
    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }

  private:
    std::string file_;
    std::string where_;
};

/// An object tree described in JSON: what an editor would save. Validated when made, so
/// every later Instantiate only builds. The format:
///   { "name": "Ramp", "tag": "Untagged", "layer": 0, "active": true,
///     "position": [x, y, z], "rotation": [x°, y°, z°], "scale": [x, y, z],
///     "components": [ { "type": "Spinner", "speed": 90, "pivot": {"ref": "Arm/Tip"} } ],
///     "children": [ { ... } ] }
/// References name objects of the same blueprint by a path of child names from the root
/// ("" is the root itself; "#2" is the third child, for trees with repeated names).
class Blueprint {
  public:
    /// Reads and validates a file; throws BlueprintError.
    static std::shared_ptr<Blueprint> Load(const std::string& file);
    /// Validates a document; `source` names it in errors. Throws BlueprintError.
    static std::shared_ptr<Blueprint> FromJson(Json document, const std::string& source);

    /// A document this layer wrote itself from live objects (a clone's copy): every value
    /// came out of a field that holds it, so it is taken without being checked again.
    static std::shared_ptr<Blueprint> FromOwnSerialization(Json document, std::string source);

    const std::string& source() const { return source_; }
    const Json& document() const { return document_; }
    std::string name() const;

  private:
    Blueprint(Json document, std::string source)
        : document_(std::move(document)), source_(std::move(source)) {}
    void Validate() const;

    Json document_;
    std::string source_;
};

/// Resolves a reference path ("A/B", "#1/C", "" for the root) below `root`.
GameObject* ResolveBlueprintPath(GameObject& root, const std::string& path);

/// Writes an object tree in blueprint form. `refOf` turns referenced objects into JSON.
Json SerializeObject(const GameObject& object, const DumpContext& ctx);

}  // namespace sw
