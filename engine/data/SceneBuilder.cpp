/*
 * Turns a JSON document into live scene objects by way of two lists that both point into
 * _document. Flatten fills _nodes from the object tree with every parent ahead of its children, so
 * BuildNode can look a parent up through the handle stored in its node. Build moves the _built
 * cursor along that list, and AddComponents puts each component's "fields" block into _pending
 * instead of reading it. ReadFields then empties _pending, which is why it has to come after Build
 * has reached the end. The reader carries the object path and field name that prefix each message,
 * so the code sets them before it reads and clears them afterwards.
 */
#include "engine/data/SceneBuilder.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/NameHints.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

using nlohmann::json;

namespace {

// Flatten uses "name" and "children", BuildNode the others. A key that is handled in the code but
// absent here would still be reported as unknown.
constexpr const char* kObjectKeys[] = {"name",     "active", "tag",        "layer",    "position",
                                       "rotation", "scale",  "components", "children", "prefab"};

bool IsObjectKey(const std::string& key) {
    for (const char* known : kObjectKeys) {
        if (key == known) {
            return true;
        }
    }
    return false;
}

}  // namespace

SceneBuilder::SceneBuilder(Engine& engine, std::string file)
    : _engine(engine), _reader(engine, std::move(file)) {}

// Defined here because the header only forward-declares json, and destroying _document needs the
// complete type.
SceneBuilder::~SceneBuilder() = default;

bool SceneBuilder::ParseText(std::string_view text) {
    std::optional<json> document = ParseContentJson(text, _reader.file());
    if (!document) {
        _reader.CountError();  // the parse error itself is already logged
        return false;
    }
    return Parse(std::move(*document));
}

// Expects to be called once per builder: _nodes is not cleared, and its entries point into the
// document that a second call would replace.
bool SceneBuilder::Parse(json document) {
    _document = std::make_unique<json>(std::move(document));
    const json& doc = *_document;
    if (doc.is_object()) {
        // "objects" is tried first, so a document with both keys is built as a scene. If "objects"
        // is not an array, "root" still gets its chance.
        if (const auto objects = doc.find("objects"); objects != doc.end() && objects->is_array()) {
            Flatten(*objects);
            return true;
        }
        if (const auto root = doc.find("root"); root != doc.end() && root->is_object()) {
            Flatten(*root, true);
            return true;
        }
    }
    _reader.Error("a scene file holds {\"objects\": [...]} and a prefab file {\"root\": {...}}");
    return false;
}

// Climbs the parent links and then joins the names in reverse. With Root at index 0 and Child at
// index 1 (parent 0), PathOf(1) collects Child, Root and returns "Root/Child".
std::string SceneBuilder::PathOf(int index) const {
    if (index < 0) {
        return {};
    }
    std::vector<const std::string*> names;
    // The climb ends because a parent is listed before its children, so each step goes to a
    // smaller index until -1.
    for (int at = index; at >= 0; at = _nodes[static_cast<std::size_t>(at)].parent) {
        names.push_back(&_nodes[static_cast<std::size_t>(at)].name);
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += **it;
    }
    return path;
}

// Lists the objects in hierarchy order from a work list rather than by recursion, so that a deep
// file cannot exhaust the stack; paths are kept as parent links and spelled out only when used.
void SceneBuilder::Flatten(const json& list, bool single) {
    // One object still to be listed: its JSON inside _document, the index of its parent in _nodes
    // (-1 for a root) and its level, where roots are level 1.
    struct Pending {
        const json* object;
        int parent;
        std::size_t depth;
    };
    std::vector<Pending> work;
    if (single) {
        work.push_back({&list, -1, 1});
    } else {
        // Pushed back to front because the list is popped from its end. For [A, B], A comes off
        // first and its children go on top of B, giving A, A's children, B.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            work.push_back({&*it, -1, 1});
        }
    }
    while (!work.empty()) {
        // A copy, since the pop and the pushes below would invalidate a reference into the vector.
        const Pending next = work.back();
        work.pop_back();
        const json& object = *next.object;
        _reader.SetObjectPath(PathOf(next.parent));
        // Level 64 is kept and level 65 is dropped. The children of a dropped object are never
        // pushed, so its whole subtree goes with it, while shallower objects are still listed.
        if (next.depth > kMaxObjectDepth) {
            if (!_tooDeep) {
                _tooDeep = true;
                _reader.SetField("children");
                _reader.Error("objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                              " levels; the deeper ones are left out");
                _reader.SetField({});
            }
            continue;
        }
        // Stops the whole listing: the node count never falls, so no later entry could be added
        // either.
        if (_nodes.size() >= kMaxObjects) {
            TooManyObjects();
            return;
        }
        if (!object.is_object()) {
            _reader.SetField("children");
            _reader.WrongType(object, "an object {\"name\": ...}");
            _reader.SetField({});
            continue;
        }
        // Stays in use when the name is missing or not a string, so the fault is logged but the
        // object is still made. A "name" of the wrong type is an error even beside a valid
        // "prefab".
        std::string name = "GameObject";
        const auto nameIt = object.find("name");
        const auto prefabIt = object.find("prefab");
        if (nameIt != object.end() && nameIt->is_string()) {
            name = nameIt->get<std::string>();
        } else if (nameIt == object.end() && prefabIt != object.end() && prefabIt->is_string()) {
            name = prefabIt->get<std::string>();  // a prefab instance is named after its prefab
        } else {
            _reader.SetField("name");
            if (nameIt == object.end()) {
                _reader.Error("an object needs a \"name\"");
            } else {
                _reader.WrongType(*nameIt, "a string");
            }
            _reader.SetField({});
        }
        const int index = static_cast<int>(_nodes.size());
        _nodes.push_back({&object, next.parent, std::move(name), {}});
        if (const auto children = object.find("children"); children != object.end()) {
            // Only the children are lost here; the object itself is already in _nodes and will be
            // built.
            if (!children->is_array()) {
                _reader.SetObjectPath(PathOf(index));
                _reader.SetField("children");
                _reader.WrongType(*children, "a list of objects");
                _reader.SetField({});
                continue;
            }
            for (auto it = children->rbegin(); it != children->rend(); ++it) {
                work.push_back({&*it, index, next.depth + 1});
            }
        }
    }
}

// Shared by Flatten and BuildNode, with one flag so that a file that passes the limit in both is
// reported once. The path and field are cleared because the limit concerns the file and not one
// object.
void SceneBuilder::TooManyObjects() {
    if (!_tooMany) {
        _tooMany = true;
        _reader.SetObjectPath({});
        _reader.SetField({});
        _reader.Error("it holds more than " + std::to_string(kMaxObjects) +
                      " objects (prefab copies counted); the rest is left out");
    }
}

// The budget counts nodes, so a prefab instance costs 1 however many objects it copies. A node
// that could not be made also counts as done, so true means that the list is finished, not that
// each node has an object. With no nodes it is true at once.
bool SceneBuilder::Build(Scene& scene, std::size_t budget) {
    _reader.SetScope(&scene);
    for (; _built < _nodes.size() && budget > 0; --budget) {
        BuildNode(scene, _built++);
    }
    return _built == _nodes.size();
}

// Leaving early keeps node.object empty, and that is how the node's children later find out that
// they must be skipped too.
void SceneBuilder::BuildNode(Scene& scene, std::size_t index) {
    Node& node = _nodes[index];
    const json& object = *node.json;
    _reader.SetObjectPath(PathOf(static_cast<int>(index)));
    GameObject* parent = nullptr;
    if (node.parent >= 0) {
        parent = _nodes[static_cast<std::size_t>(node.parent)].object.Get();
        if (parent == nullptr) {
            return;  // the parent was not made: its subtree is skipped
        }
    }
    // An unknown key is only reported; the object is built from the keys that are known.
    for (const auto& [key, value] : object.items()) {
        if (!IsObjectKey(key)) {
            _reader.SetField(key);
            _reader.Error("unknown key of an object");
        }
    }
    _reader.SetField({});
    const std::string& name = node.name;
    GameObject* made = nullptr;
    if (const auto prefabName = object.find("prefab"); prefabName != object.end()) {
        _reader.SetField("prefab");
        Prefab* prefab = nullptr;
        codec_detail::ReadPrefab(*prefabName, _reader, prefab);
        _reader.SetField({});
        if (prefab == nullptr) {
            return;
        }
        // Checked before any copy is made, so a prefab is instantiated whole or not at all. With
        // 9,990 objects made, one of 20 would reach 10,010 and is left out, while a later one of
        // 10 still fits.
        if (_objects + prefab->ObjectCount() > kMaxObjects) {
            TooManyObjects();
            return;
        }
        _objects += prefab->ObjectCount();
        made = parent != nullptr ? &prefab->Instantiate(&parent->transform()) : &prefab->Instantiate(scene);
        made->SetName(name);
    } else {
        // Flatten has limited the nodes, but prefab copies made earlier in the file may have used
        // up the room, so plain objects are counted here as well.
        if (_objects + 1 > kMaxObjects) {
            TooManyObjects();
            return;
        }
        ++_objects;
        made = &scene.CreateGameObject(name, parent);
    }
    // Stored before the next node is built, since the children find their parent through this
    // handle.
    node.object = Handle<GameObject>(made);
    // From here on plain objects and prefab instances are treated alike: a key in the file
    // overrides what the prefab set, and an absent or unreadable one leaves the object's value
    // alone. Listed components are added to those the prefab brought.
    ReadTransform(*made, object);
    if (const auto active = object.find("active"); active != object.end()) {
        _reader.SetField("active");
        bool value = true;
        if (FieldCodec<bool>::Read(&value, *active, _reader)) {
            made->SetActive(value);
        }
    }
    if (const auto tag = object.find("tag"); tag != object.end()) {
        _reader.SetField("tag");
        std::string value;
        if (FieldCodec<std::string>::Read(&value, *tag, _reader)) {
            made->SetTag(std::move(value));
        }
    }
    if (const auto layer = object.find("layer"); layer != object.end()) {
        _reader.SetField("layer");
        int value = 0;
        if (FieldCodec<int>::Read(&value, *layer, _reader)) {
            made->SetLayer(value);
        }
    }
    _reader.SetField({});
    if (const auto components = object.find("components"); components != object.end()) {
        AddComponents(*made, *components, index);
    }
}

// All three values are local to the parent, and "rotation" is given as Euler angles. Each setter
// runs only after its own read succeeds, so one bad vector does not affect the other two.
void SceneBuilder::ReadTransform(GameObject& object, const json& node) {
    Transform& transform = object.transform();
    glm::vec3 value{0.0f};
    if (const auto it = node.find("position"); it != node.end()) {
        _reader.SetField("position");
        if (FieldCodec<glm::vec3>::Read(&value, *it, _reader)) {
            transform.SetLocalPosition(value);
        }
    }
    if (const auto it = node.find("rotation"); it != node.end()) {
        _reader.SetField("rotation");
        if (FieldCodec<glm::vec3>::Read(&value, *it, _reader)) {
            transform.SetLocalEulerAngles(value);
        }
    }
    if (const auto it = node.find("scale"); it != node.end()) {
        _reader.SetField("scale");
        if (FieldCodec<glm::vec3>::Read(&value, *it, _reader)) {
            transform.SetLocalScale(value);
        }
    }
    _reader.SetField({});
}

// A faulty entry is skipped and the following ones are still added. `node` is the index in _nodes,
// kept so that ReadFields can name the object in its messages.
void SceneBuilder::AddComponents(GameObject& object, const json& list, std::size_t node) {
    if (!list.is_array()) {
        _reader.SetField("components");
        _reader.WrongType(list, "a list of components");
        _reader.SetField({});
        return;
    }
    const TypeRegistry& registry = _reader.registry();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        _reader.SetField("components[" + std::to_string(i) + "]");
        const auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string()) {
            _reader.Error("a component needs a \"type\" name");
            continue;
        }
        const auto& typeName = type->get_ref<const std::string&>();
        const TypeInfo* info = registry.Find(typeName);
        if (info == nullptr) {
            _reader.Error("unknown component type '" + typeName + "'" +
                          TypeHint(registry, typeName, TypeKind::Component));
            continue;
        }
        // The registry knows the type but has no factory for it, so there is nothing to create.
        if (info->createComponent == nullptr) {
            _reader.Error("'" + typeName + "' is not a component type that content can add");
            continue;
        }
        for (const auto& [key, value] : entry.items()) {
            if (key != "type" && key != "enabled" && key != "fields") {
                _reader.Error("unknown key '" + key + "' of a component (fields go in \"fields\")");
            }
        }
        Component& component = object.AddComponent(info->createComponent());
        if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
            _reader.SetField(typeName + ".enabled");
            bool value = true;
            if (FieldCodec<bool>::Read(&value, *enabled, _reader)) {
                component.SetEnabled(value);
            }
        }
        if (const auto fields = entry.find("fields"); fields != entry.end()) {
            // The handle lets ReadFields notice a component that has gone by then, and the fields
            // pointer stays good as long as _document does.
            _pending.push_back({Handle<Component>(component), &*fields, info, node});
        }
    }
    _reader.SetField({});
}

// Clearing the list at the end means a second call does not apply the same fields again over later
// changes.
void SceneBuilder::ReadFields(Scene& scene) {
    _reader.SetScope(&scene);
    for (const PendingFields& pending : _pending) {
        Component* component = pending.component.Get();
        if (component == nullptr) {
            continue;
        }
        _reader.SetObjectPath(PathOf(static_cast<int>(pending.node)));
        _reader.ReadFields(*component, *pending.type, *pending.fields);
    }
    _pending.clear();
}

// The default budget is the largest size_t, so this one Build call gets through the entire list
// before fields are read.
void SceneBuilder::BuildAll(Scene& scene) {
    Build(scene);
    ReadFields(scene);
}

// Looks no further than the first root: if that one was not made the result is null, even when a
// later root exists. Before Build it is null too.
GameObject* SceneBuilder::firstRoot() const {
    for (const Node& node : _nodes) {
        if (node.parent < 0) {
            return node.object.Get();
        }
    }
    return nullptr;
}
