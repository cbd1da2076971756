// Both ways of copying a loaded subtree (the engine's Instantiate and a prefab's) point every
// described reference that named part of the original at the copy, before the copy wakes.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/data/Prefab.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneEvent.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"

#include "tests/engine/data/TempFolder.h"
#include "tests/support/BuildScene.h"
#include "tests/support/TestEngine.h"

namespace {

// A plain record, neither component nor asset. Its handle sits one level below the fields of the
// component that holds it, so a copy has to follow the described field into the record to find the
// reference.
struct Waypoint {
    static void Describe(TypeBuilder<Waypoint>& type) { type.PACTUM_FIELD(target); }
    Handle<GameObject> target;
};

// Holds one reference of each described kind, and records what its handles name when it wakes.
class Pointer : public Component {
public:
    // The four fields that hold references are described here. targetOnAwake is left out, since it
    // is a result of the run and not data to load.
    static void Describe(TypeBuilder<Pointer>& type) {
        type.PACTUM_FIELD(_target).PACTUM_FIELD(_targets).PACTUM_FIELD(_waypoint).PACTUM_FIELD(onClick);
    }

    Handle<GameObject> _target;
    std::vector<Handle<GameObject>> _targets;
    Waypoint _waypoint;
    SceneEvent<> onClick;

    // Stays null until Awake has run, so a copy that never woke would fail the comparison with
    // Panel as well.
    GameObject* targetOnAwake = nullptr;

protected:
    // Resolves the handle at the moment of waking. If the references were remapped after this
    // call, _target would look right later but this pointer would still name the original's Panel.
    void Awake() override { targetOnAwake = _target.Get(); }
};

// Both types bring their own static Describe, so Add needs no builder function here.
void RegisterCopyTestTypes(TypeRegistry& registry) {
    registry.Add<Waypoint>("Waypoint");
    registry.Add<Pointer>("Pointer");
}

// A root with a Pointer whose every reference names its child Panel; onClick switches Panel off.
constexpr const char* kRoot = R"({ "name": "Root",
  "components": [ { "type": "Pointer", "fields": {
    "_target": "Root/Panel",
    "_targets": ["Root/Panel", "Root"],
    "_waypoint": { "target": "Root/Panel" },
    "onClick": [ { "object": "Root/Panel", "method": "SetActive", "argument": false } ] } } ],
  "children": [ { "name": "Panel" } ] })";

class CopyRemapTest : public ::testing::Test {
protected:
    // The prefab file wraps the same kRoot text that the test puts in its scene, so the loaded
    // object and the prefab start from identical data.
    CopyRemapTest() {
        engine.Module<TypeRegistry>().Use(&RegisterCopyTestTypes);
        std::filesystem::create_directories(folder.Path() + "/prefabs");
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before anything loads it.
        std::ofstream(folder.Path() + "/prefabs/Root.json") << R"({ "root": )" << kRoot << "}";
        engine.Module<Resources>().SetContentRoot(folder.Path());
    }

    // Declared before the engine and therefore destroyed after it, because the engine's content
    // root points into this folder.
    TempFolder folder;
    TestEngine engine;
};

TEST_F(CopyRemapTest, EveryDescribedReferenceNamesTheCopyBeforeItWakes) {
    Scene& loaded = BuildScene(engine, "Loaded", std::string(R"({ "objects": [ )") + kRoot + "] }");
    GameObject* original = loaded.Find("Root");
    ASSERT_NE(original, nullptr);
    Prefab* prefab = engine.Module<PrefabLibrary>().Load("Root");
    ASSERT_NE(prefab, nullptr);
    ASSERT_TRUE(engine.Errors().empty()) << engine.Errors().front();

    struct Way {
        const char* name;
        GameObject* source;  // what the references name before the copy
        // Runs inside the loop and not while the table is built, so each copy is made after its
        // source's Panel has been looked up.
        std::function<GameObject&()> copy;
    };
    const Way ways[] = {
        {"engine Instantiate of a loaded object", original,
         [&]() -> GameObject& {
             return engine.Instantiate(*original, engine.scene());
         }},
        {"Instantiate shorthand under a parent", original,
         [&]() -> GameObject& {
             return Instantiate(*original, &engine.Create("Parent").transform());
         }},
        {"prefab Instantiate", prefab->root(),
         [&]() -> GameObject& {
             return prefab->Instantiate(engine.scene());
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        GameObject* sourcePanel = way.source->transform().Find("Panel") != nullptr
                                      ? &way.source->transform().Find("Panel")->gameObject()
                                      : nullptr;
        ASSERT_NE(sourcePanel, nullptr);
        GameObject& copy = way.copy();
        // Searched from the copy's own transform. A search by name through the scene could find
        // the original, which is also called Root and also has a Panel.
        GameObject* panel = &copy.transform().Find("Panel")->gameObject();
        auto* pointer = copy.GetComponent<Pointer>();
        ASSERT_NE(pointer, nullptr);

        EXPECT_EQ(pointer->targetOnAwake, panel) << "handle, as Awake sees it";
        EXPECT_EQ(pointer->_target.Get(), panel) << "handle";
        ASSERT_EQ(pointer->_targets.size(), 2u);
        EXPECT_EQ(pointer->_targets[0].Get(), panel) << "handle list";
        // The second list entry names the object that carries the Pointer, so the remap must cover
        // the copied root as well as its children.
        EXPECT_EQ(pointer->_targets[1].Get(), &copy) << "handle list, the root itself";
        EXPECT_EQ(pointer->_waypoint.target.Get(), panel) << "record holding a handle";

        // The event switches its target off. A target still naming the original would leave the
        // copy's Panel active and turn sourcePanel off, and the two checks below catch both sides
        // of that.
        pointer->onClick.Invoke();
        EXPECT_FALSE(panel->activeSelf()) << "scene event target";
        EXPECT_TRUE(sourcePanel->activeSelf()) << "the original's Panel is left alone";
    }
    EXPECT_TRUE(engine.Errors().empty());
}

}  // namespace
