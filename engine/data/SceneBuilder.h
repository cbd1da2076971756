#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/data/FieldReader.h"

class Component;
class Engine;
class GameObject;
class Scene;
struct TypeInfo;

// Builds the objects of one scene file ({"objects": [...]}) or prefab file ({"root": {...}}) into a
// scene, in steps that a loader may spread over frames:
//   1. Parse: read the document and list its objects in hierarchy order;
//   2. Build: create objects (with their transforms and components), `budget` at a time;
//   3. ReadFields: read every component's fields, now that every object path of the file resolves.
// The scene is not activated here: the caller activates it when it is complete. Every problem is
// logged as "file: object path: field: message" and building goes on without the faulty part.
//
// Limits, each reported once per file: objects nest at most kMaxObjectDepth levels (the deeper
// ones are left out), and one file makes at most kMaxObjects objects, copies of prefabs included
// (so prefabs that each hold the next one twice cannot multiply without bound; what would pass
// the limit is left out).
class SceneBuilder {
public:
    static constexpr std::size_t kMaxObjectDepth = 64;
    static constexpr std::size_t kMaxObjects = 10000;

    SceneBuilder(Engine& engine, std::string file);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // False (logged) when the text is not JSON or not a scene or prefab document.
    bool ParseText(std::string_view text);
    bool Parse(nlohmann::json document);

    // Creates up to `budget` more objects in `scene`; true once every object exists.
    bool Build(Scene& scene, std::size_t budget = std::numeric_limits<std::size_t>::max());
    void ReadFields(Scene& scene);
    // Parse is done: all of Build and ReadFields at once.
    void BuildAll(Scene& scene);

    std::size_t objectCount() const { return _nodes.size(); }
    std::size_t builtCount() const { return _built; }
    std::size_t errorCount() const { return _reader.errorCount(); }
    // The first root object made (a prefab's template), or null.
    GameObject* firstRoot() const;

private:
    struct Node {
        const nlohmann::json* json = nullptr;
        int parent = -1;
        std::string name;
        Handle<GameObject> object;
    };
    struct PendingFields {
        Handle<Component> component;
        const nlohmann::json* fields = nullptr;
        const TypeInfo* type = nullptr;
        std::size_t node = 0;
    };

    // `single`: `objects` is one object (a prefab's root), else a list of them.
    void Flatten(const nlohmann::json& objects, bool single = false);
    // "Root/Child/Grandchild" of a listed object ("" for -1).
    std::string PathOf(int index) const;
    void TooManyObjects();
    void BuildNode(Scene& scene, std::size_t index);
    void ReadTransform(GameObject& object, const nlohmann::json& node);
    void AddComponents(GameObject& object, const nlohmann::json& list, std::size_t node);

    Engine& _engine;
    FieldReader _reader;
    std::unique_ptr<nlohmann::json> _document;
    std::vector<Node> _nodes;
    std::vector<PendingFields> _pending;
    std::size_t _built = 0;
    std::size_t _objects = 0;  // made so far, prefab copies included
    bool _tooDeep = false;
    bool _tooMany = false;
};
