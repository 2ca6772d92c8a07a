/*
 * Checks JSON documents that describe trees of game objects, builds live objects from them and
 * writes live objects back to JSON. Load and FromJson validate the whole document first,
 * references last, and throw a BlueprintError naming the place. Instantiate leans on that check:
 * it builds the full tree, then fills in component fields in two passes so that references find
 * their targets. Clone goes the other way round, serializing an object, wrapping the result
 * without validation and instantiating it. Pointers into the document are kept during this work,
 * so it must stay alive and unchanged meanwhile.
 */
#include "platform/core/blueprint.hpp"

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/json_reader.hpp"
#include "platform/core/regular_file.hpp"

namespace sw {
namespace {

// Used both when a path is resolved in the JSON and when the object is created, so an unnamed node
// answers to the same name in either.
const std::string kDefaultName = "GameObject";
// SerializeObject leaves this tag out of its output and BuildNode puts it back, so the two must
// agree on the word.
const std::string kDefaultTag = "Untagged";

// In the same order as ObjectKey: ObjectMembers stores a value under the index of its key here. A
// new key has to be added to both at the same place.
constexpr std::string_view kObjectKeys[] = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};

enum ObjectKey : std::size_t {
    kName,
    kTag,
    kLayer,
    kActive,
    kPosition,
    kRotation,
    kScale,
    kComponents,
    kChildren,
    kObjectKeyCount
};

// An object node's members by key, found in one walk over it: a level has thousands of
// nodes, and a search of the node for every key it might have cost more than the rest.
struct ObjectMembers {
    // Null for a key the node does not have. The pointers lead into the node, so they hold only
    // while it lives unchanged.
    const Json* of[kObjectKeyCount] = {};
    const std::string* unknown = nullptr;  ///< the first key that is none of the above

    // Needs a JSON object, since other values have no keys to ask for; ValidateNode tests for that
    // before it gets here.
    explicit ObjectMembers(const Json& node) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            std::size_t k = 0;
            while (k < kObjectKeyCount && key != kObjectKeys[k]) ++k;
            if (k < kObjectKeyCount) {
                of[k] = &it.value();
            } else if (!unknown) {
                unknown = &key;
            }
        }
    }
    const Json* operator[](ObjectKey key) const { return of[key]; }
};

std::string Quote(const Json& v) {
    std::string text = v.dump();
    // A longer text is cut to 77 characters plus three dots, 80 in all, so that a message does not
    // carry a whole subtree.
    return text.size() > 80 ? text.substr(0, 77) + "..." : text;
}

// A reference met during validation: the place it is written, for the message, and the path it
// names. It waits here until the whole tree has been checked.
struct PendingRef {
    std::string where;
    std::string path;
};

// Where a node sits in the document ("children[2].children[0]"), kept as a chain and spelt
// out only for a message: a sound level has thousands of fields and no message at all.
struct NodePath {
    // Null at the root. Otherwise it points at the caller's NodePath on the stack, so a path must
    // not outlive the ValidateNode call that made it.
    const NodePath* parent = nullptr;
    std::size_t index = 0;  ///< place among the parent's children

    std::string Text() const {
        if (!parent) return "";
        // Text and Prefix call each other up to the root. For index 0 below index 2, the parent's
        // prefix is "children[2]." and the result "children[2].children[0]".
        const std::string up = parent->Prefix();
        return up + "children[" + std::to_string(index) + "]";
    }
    /// The text with the dot that joins what follows; "" at the root.
    std::string Prefix() const { return parent ? Text() + "." : ""; }
    std::string Component(std::size_t i) const {
        return Prefix() + "components[" + std::to_string(i) + "]";
    }
};

const Json* Member(const Json& node, const char* key) {
    const auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

// An absent vector passes. The shape is checked before the limits, so the limits see only a value
// that reads as a vector, and the error text comes from whichever check failed first.
void CheckVector(const Json* value, std::string_view key, const FieldLimits& limits,
                 const std::string& file, const NodePath& path) {
    if (!value) return;
    FieldCheck check;
    if (!FieldTraits<glm::vec3>::Check(*value, check) || !limits.Check(*value, check)) {
        throw BlueprintError(file, path.Prefix() + std::string(key),
                             check.error + ", got " + Quote(*value));
    }
}

// Checks one component entry against its registered type. The type comes first because it decides
// which other keys are allowed.
void ValidateComponent(const Json& comp, const std::string& file, const NodePath& path,
                       std::size_t i, std::vector<PendingRef>& refs) {
    if (!comp.is_object())
        throw BlueprintError(file, path.Component(i), "expected an object, got " + Quote(comp));
    const Json* typeValue = Member(comp, "type");
    if (!typeValue || !typeValue->is_string()) {
        throw BlueprintError(file, path.Component(i), "missing component \"type\"");
    }
    const std::string& typeName = typeValue->get_ref<const std::string&>();
    const ComponentType* type = ComponentRegistry::Global().Find(typeName);
    if (!type)
        throw BlueprintError(file, path.Component(i) + ".type",
                             "unknown component type \"" + typeName + "\"");
    // Walks the keys that are there instead of the fields the type has, so a misspelt field is
    // reported and a field left out is accepted.
    for (auto f = comp.begin(); f != comp.end(); ++f) {
        const std::string& key = f.key();
        // "type" and "enabled" belong to the entry itself, not to the component's fields;
        // Instantiate skips the same two.
        if (key == "type") continue;
        if (key == "enabled") {
            if (!f.value().is_boolean()) {
                throw BlueprintError(file, path.Component(i) + ".enabled",
                                     "expected true or false, got " + Quote(f.value()));
            }
            continue;
        }
        const ComponentType::Field* field = type->FindField(key);
        if (!field) {
            throw BlueprintError(file, path.Component(i) + "." + key,
                                 "unknown field \"" + key + "\" of " + typeName);
        }
        FieldCheck check;
        if (!field->check(f.value(), check)) {
            throw BlueprintError(file, path.Component(i) + "." + key,
                                 check.error + ", got " + Quote(f.value()));
        }
        // The target may sit in a part of the tree not yet visited, so the paths are only
        // collected here and Validate resolves them afterwards.
        for (const auto& p : check.refPaths) refs.push_back({path.Component(i) + "." + key, p});
    }
}

// Checks a node's own members, then its components, then its children, and throws at the first
// problem. BuildNode and ResolveJsonPath read the document without repeating these type checks.
void ValidateNode(const Json& node, const std::string& file, const NodePath& path,
                  std::vector<PendingRef>& refs) {
    if (!node.is_object()) {
        throw BlueprintError(file, path.Text(), "expected an object, got " + Quote(node));
    }
    const ObjectMembers m(node);
    // An unknown key is an error and is not skipped, so a typing mistake such as "postion" does
    // not quietly leave the object at its default place.
    if (m.unknown) {
        throw BlueprintError(file, path.Prefix() + *m.unknown,
                             "unknown key \"" + *m.unknown + "\"");
    }
    if (const Json* v = m[kName]; v && !v->is_string()) {
        throw BlueprintError(file, path.Prefix() + "name", "expected a text, got " + Quote(*v));
    }
    if (const Json* v = m[kTag]; v && !v->is_string()) {
        throw BlueprintError(file, path.Prefix() + "tag", "expected a text, got " + Quote(*v));
    }
    // A number written as 2.0 is refused too: only integers pass, as BuildNode reads the layer as
    // an int.
    if (const Json* v = m[kLayer]; v && !v->is_number_integer()) {
        throw BlueprintError(file, path.Prefix() + "layer",
                             "expected a whole number, got " + Quote(*v));
    }
    if (const Json* v = m[kActive]; v && !v->is_boolean()) {
        throw BlueprintError(file, path.Prefix() + "active",
                             "expected true or false, got " + Quote(*v));
    }
    // Far-off positions and huge or mirrored scales leave the physics nothing it can solve;
    // angles are only bounded so that turning them into a rotation stays exact enough.
    CheckVector(m[kPosition], "position", FieldLimits::Coordinate(), file, path);
    // Checked through the vec3 traits, although BuildNode reads the value through the quaternion
    // traits.
    CheckVector(m[kRotation], "rotation", FieldLimits{-1.0e5, 1.0e5}, file, path);
    CheckVector(m[kScale], "scale", FieldLimits::Length(), file, path);

    if (const Json* comps = m[kComponents]) {
        if (!comps->is_array()) {
            throw BlueprintError(file, path.Prefix() + "components",
                                 "expected an array, got " + Quote(*comps));
        }
        for (std::size_t i = 0; i < comps->size(); ++i)
            ValidateComponent((*comps)[i], file, path, i, refs);
    }
    if (const Json* children = m[kChildren]) {
        if (!children->is_array()) {
            throw BlueprintError(file, path.Prefix() + "children",
                                 "expected an array, got " + Quote(*children));
        }
        for (std::size_t i = 0; i < children->size(); ++i) {
            // Made fresh for each child and linked to this node's path; no text is put together
            // unless something below throws.
            const NodePath child{&path, i};
            ValidateNode((*children)[i], file, child, refs);
        }
    }
}

// Calls `step` with each part of a reference path ("A/B", "#1/C") in turn, as a getline on
// '/' would cut it, while it returns true; false when a step refused.
template <class Step>
bool ForEachPathPart(const std::string& path, Step step) {
    // One buffer serves all the parts, so a step must not keep a reference to it.
    std::string part;
    // An empty path yields no parts, "A//B" yields an empty one in the middle, and a slash at the
    // end adds none: for "A/" the next start is 2, the size of the text.
    for (std::size_t start = 0; start < path.size();) {
        std::size_t slash = path.find('/', start);
        // With no slash left the part runs to the end, and the start set below then lies past it,
        // which ends the loop.
        if (slash == std::string::npos) slash = path.size();
        part.assign(path, start, slash - start);
        if (!step(part)) return false;
        start = slash + 1;
    }
    return true;
}

// Path resolution over the JSON tree, mirroring ResolveBlueprintPath on objects.
const Json* ResolveJsonPath(const Json& root, const std::string& path) {
    // An empty path and "." both mean the root itself, here and in ResolveBlueprintPath.
    if (path.empty() || path == ".") return &root;
    const Json* current = &root;
    const bool found = ForEachPathPart(path, [&current](const std::string& part) {
        const auto childrenAt = current->find("children");
        // A node without children cannot lead any further, so the path fails.
        if (childrenAt == current->end()) return false;
        const Json& children = *childrenAt;
        const Json* next = nullptr;
        // "#" and a number picks a child by its place from 0. A lone "#" is too short for that and
        // is looked up as a name.
        if (part.size() > 1 && part[0] == '#') {
            std::size_t index = 0;
            try {
                index = std::stoul(part.substr(1));
            } catch (...) {
                // std::stoul throws when no number follows the "#" or when it is too large; either
                // way the path names nothing.
                return false;
            }
            // An index past the last child leaves `next` null, which ends the walk as not found.
            if (index < children.size()) next = &children[index];
        } else {
            for (const auto& c : children) {
                const auto name = c.find("name");
                // Binds to the stored text without a copy. It needs the name to be a string, which
                // holds because Validate resolves references after the node checks.
                const std::string& childName =
                    name == c.end() ? kDefaultName : name->get_ref<const std::string&>();
                // The first child of that name wins; later ones of the same name can be reached by
                // index.
                if (childName == part) {
                    next = &c;
                    break;
                }
            }
        }
        current = next;
        return next != nullptr;
    });
    return found ? current : nullptr;
}

}  // namespace

// Failures to read and to parse both come out as a BlueprintError with an empty place, since they
// concern the file and not one node. Callers have this one type to catch for them.
std::shared_ptr<Blueprint> Blueprint::Load(const std::string& file) {
    std::string text;
    std::string error;
    if (!RegularFile::Read(file, JsonReader::kDefaultMaxFileBytes, text, error)) {
        throw BlueprintError(file, "", error);
    }
    Json doc;
    try {
        doc = JsonReader::Parse(text, true);
    } catch (const JsonReadError& e) {
        throw BlueprintError(file, "", e.what());
    }
    return FromJson(std::move(doc), file);
}

std::shared_ptr<Blueprint> Blueprint::FromJson(Json document, const std::string& source) {
    // The source is stored before the check, because Validate names it in its messages. If the
    // check throws, the shared pointer frees the blueprint.
    std::shared_ptr<Blueprint> bp(new Blueprint(std::move(document), source));
    bp->Validate();
    return bp;
}

void Blueprint::Validate() const {
    std::vector<PendingRef> refs;
    ValidateNode(document_, source_, NodePath{}, refs);
    // Starts only after the full walk: a reference may point forwards, and resolving one relies on
    // names being strings and children being arrays.
    for (const auto& r : refs) {
        if (!ResolveJsonPath(document_, r.path)) {
            throw BlueprintError(source_, r.where, "no object at path \"" + r.path + "\"");
        }
    }
}

// Takes the document without validating it, so it is meant for what SerializeObject wrote. Clone
// comes through here.
std::shared_ptr<Blueprint> Blueprint::FromOwnSerialization(Json document, std::string source) {
    return std::shared_ptr<Blueprint>(new Blueprint(std::move(document), std::move(source)));
}

std::string Blueprint::name() const {
    return document_.value("name", std::string("GameObject"));
}

// The live counterpart of ResolveJsonPath, walking transforms where that walks JSON. Null when
// some part of the path leads nowhere.
GameObject* ResolveBlueprintPath(GameObject& root, const std::string& path) {
    if (path.empty() || path == ".") return &root;
    Transform* current = &root.transform();
    ForEachPathPart(path, [&current](const std::string& part) {
        if (part.size() > 1 && part[0] == '#') {
            int index = -1;
            try {
                index = std::stoi(part.substr(1));
            } catch (...) {
                // The final return looks at `current`, not at the result of ForEachPathPart, so it
                // has to be cleared here.
                current = nullptr;
                return false;
            }
            current = current->GetChild(index);
        } else {
            current = current->Find(part);
        }
        return current != nullptr;
    });
    return current ? &current->gameObject() : nullptr;
}

// Writes the object and its subtree in the form BuildNode reads. Tag, layer and active are left
// out at their defaults, because BuildNode puts the same values in for missing keys. `ctx` decides
// how references are written.
Json SerializeObject(const GameObject& object, const DumpContext& ctx) {
    Json node = Json::object();
    node["name"] = object.name();
    if (object.tag() != "Untagged") node["tag"] = object.tag();
    if (object.layer() != 0) node["layer"] = object.layer();
    if (!object.activeSelf()) node["active"] = false;
    const Transform& t = object.transform();
    // Vectors and rotations hold no references, so an empty context will do for them.
    DumpContext none;
    node["position"] = FieldTraits<glm::vec3>::Get(t.localPosition(), none);
    node["rotation"] = FieldTraits<glm::quat>::Get(t.localRotation(), none);
    node["scale"] = FieldTraits<glm::vec3>::Get(t.localScale(), none);
    Json comps = Json::array();
    for (const auto& c : object.components()) {
        // A component waiting to be destroyed does not go into the copy; children are treated the
        // same way below.
        if (c->destroyRequested()) continue;
        // Looks the type up by the object's dynamic type, since `c` is held through its base
        // class.
        const ComponentType* type = ComponentRegistry::Global().Find(std::type_index(typeid(*c)));
        if (!type) continue;  // not describable; a clone goes without it
        Json entry = type->Dump(*c, ctx);
        // Added after the dump, which supplies the fields; Instantiate needs this name to find the
        // type again.
        entry["type"] = type->name();
        if (!c->enabled()) entry["enabled"] = false;
        comps.push_back(std::move(entry));
    }
    if (!comps.empty()) node["components"] = std::move(comps);
    Json children = Json::array();
    for (const Transform* child : t.children()) {
        if (child->gameObject().destroyRequested()) continue;
        children.push_back(SerializeObject(child->gameObject(), ctx));
    }
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

// ---------------------------------------------------------------- Engine

namespace {

// A component just created, with its type and its entry in the document. BuildNode collects these
// and Instantiate goes back over them to set the fields.
struct BuiltComponent {
    Component* component;
    const ComponentType* type;
    const Json* data;
};

// Creates the objects and components of a node and its subtree but sets no component fields. It
// expects a checked document: a component type is looked up and used without a test for null.
// Entries reach `built` in document order, a node's own components before those of its children.
GameObject* BuildNode(Engine& engine, const Json& node, Transform* parent,
                      std::vector<BuiltComponent>& built) {
    const ObjectMembers m(node);
    const Json* name = m[kName];
    GameObject* object =
        engine.CreateObject(name ? name->get_ref<const std::string&>() : kDefaultName, parent);
    const Json* tag = m[kTag];
    object->tag(tag ? tag->get_ref<const std::string&>() : kDefaultTag);
    object->layer(m[kLayer] ? m[kLayer]->get<int>() : 0);
    // Set before the components are added, so they join an object that is already inactive.
    if (m[kActive] && !m[kActive]->get<bool>()) object->SetActive(false);
    Transform& t = object->transform();
    FieldContext none;
    // Each part of the transform is set only if the document has it; otherwise the new object
    // keeps the one it was created with.
    if (const Json* position = m[kPosition]) {
        glm::vec3 p;
        FieldTraits<glm::vec3>::Set(p, *position, none);
        t.localPosition(p);
    }
    if (const Json* rotation = m[kRotation]) {
        glm::quat q;
        FieldTraits<glm::quat>::Set(q, *rotation, none);
        t.localRotation(q);
    }
    if (const Json* scale = m[kScale]) {
        glm::vec3 v;
        FieldTraits<glm::vec3>::Set(v, *scale, none);
        t.localScale(v);
    }
    if (const Json* comps = m[kComponents]) {
        for (const Json& data : *comps) {
            const ComponentType* type =
                ComponentRegistry::Global().Find(data["type"].get_ref<const std::string&>());
            std::unique_ptr<Component> component = type->Create();
            // Applied before the component is attached, so it joins the object already switched on
            // or off.
            if (const auto enabled = data.find("enabled");
                enabled != data.end() && enabled->is_boolean()) {
                component->enabled(enabled->get<bool>());
            }
            // Ownership moves to the object; the raw pointer is kept only to set the fields later.
            Component* raw = object->AddComponentOfType(std::move(component));
            built.push_back({raw, type, &data});
        }
    }
    if (const Json* children = m[kChildren]) {
        // The children's own pointers are not needed: they hang from `t`, and only the root is
        // handed back.
        for (const Json& child : *children) BuildNode(engine, child, &t, built);
    }
    return object;
}

// Where a component's entry sits in the document ("children[2].components[0]"): looked for
// only when one of its values is refused, so building never spells out a place.
bool FindComponentPath(const Json& node, const Json* data, const std::string& prefix,
                       std::string& out) {
    const ObjectMembers m(node);
    if (const Json* comps = m[kComponents]) {
        for (std::size_t i = 0; i < comps->size(); ++i) {
            // Compares addresses, not contents, since two entries may look the same. `data` must
            // therefore point into this very document.
            if (&(*comps)[i] == data) {
                out = prefix + "components[" + std::to_string(i) + "]";
                return true;
            }
        }
    }
    if (const Json* children = m[kChildren]) {
        for (std::size_t i = 0; i < children->size(); ++i) {
            // The prefix carries its closing dot along, so a match two levels down reads
            // "children[2].children[0].components[1]".
            if (FindComponentPath((*children)[i], data,
                                  prefix + "children[" + std::to_string(i) + "].", out))
                return true;
        }
    }
    return false;
}

}  // namespace

// Builds the tree first and sets the fields second, so each object a path can name exists before
// the first reference is resolved. When a field refuses its value, the half-built tree is removed
// and the error thrown.
GameObject* Engine::Instantiate(const Blueprint& blueprint, Transform* parent) {
    Scope scope(*this);
    Batch batch(*this);
    std::vector<BuiltComponent> built;
    GameObject* root = BuildNode(*this, blueprint.document(), parent, built);
    FieldContext ctx;
    ctx.engine = this;
    // "ref" is a path from the root of the new tree, so each instance refers to its own objects.
    // "object" is the serial of an object that already lives in the engine, as Clone writes it for
    // targets outside the tree.
    ctx.resolve = [this, root](const Json& v) -> GameObject* {
        if (v.contains("ref")) return ResolveBlueprintPath(*root, v["ref"].get<std::string>());
        if (v.contains("object")) return FindBySerial(v["object"].get<std::uint64_t>());
        return nullptr;
    };
    // Plain values first, then references, so a reference may point at any object of the tree.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& b : built) {
            for (auto f = b.data->begin(); f != b.data->end(); ++f) {
                if (f.key() == "type" || f.key() == "enabled") continue;
                // Judged by shape alone: an object, or an array that starts with one. Some plain
                // values match too, such as a curve whose keys are written as objects; they are
                // merely set in the second pass.
                const bool isRef =
                    f.value().is_object() ||
                    (f.value().is_array() && !f.value().empty() && f.value()[0].is_object());
                // Pass 0 takes the plain values and pass 1 those shaped like references, so each
                // field is set once.
                if ((pass == 1) != isRef) continue;
                const ComponentType::Field* field = b.type->FindField(f.key());
                if (!field) continue;  // checked when the blueprint was made
                try {
                    field->set(*b.component, f.value(), ctx);
                } catch (const std::exception& e) {
                    // The whole tree goes, not just this component, so the caller is not left with
                    // a partly filled object. The data pointer used below still holds, since it
                    // leads into the blueprint and not into the tree.
                    RemoveNow(*root);
                    CompactLists();
                    std::string where;
                    FindComponentPath(blueprint.document(), b.data, "", where);
                    throw BlueprintError(blueprint.source(), where + "." + f.key(),
                                         std::string(e.what()) + ", got " + Quote(f.value()));
                }
            }
        }
    }
    return root;
}

// Copies by writing the original to JSON and building from that, so the copy has only what
// SerializeObject can describe.
GameObject* Engine::Clone(GameObject& original, Transform* parent) {
    // Inside the tree, references become index paths from its root; outside, serials.
    DumpContext ctx;
    ctx.refOf = [&original](const GameObject* target) -> Json {
        if (!target->transform().IsChildOf(original.transform())) {
            return Json{{"object", target->serial()}};
        }
        std::vector<int> indices;
        // Climbs from the target to the original, so the innermost index comes first: a target at
        // child 0 of child 2 collects 0, then 2.
        for (const Transform* t = &target->transform(); t != &original.transform();
             t = t->parent()) {
            indices.push_back(t->GetSiblingIndex());
        }
        std::string path;
        // Read backwards to start from the root, giving "#2/#0". Places are used because siblings
        // may share a name. With nothing collected the path stays empty, which resolves to the
        // root.
        for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
            if (!path.empty()) path += "/";
            path += '#';
            path += std::to_string(*it);
        }
        return Json{{"ref", path}};
    };
    // Finished before any new object is made, so cloning under a parent inside the original does
    // not feed the copy back into itself.
    Json doc = SerializeObject(original, ctx);
    auto blueprint =
        Blueprint::FromOwnSerialization(std::move(doc), "clone of " + PathOf(original));
    // The local `blueprint` keeps the document alive during the call, while Instantiate holds
    // pointers into it.
    return Instantiate(*blueprint, parent);
}

}  // namespace sw
