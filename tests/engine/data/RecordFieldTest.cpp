// Records (plain structs registered with their own fields) and lists of records in scenes, prefabs
// and assets; properties read through a getter and a setter.

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"

#include "tests/engine/data/DataTestTypes.h"
#include "tests/support/BuildScene.h"
#include "tests/support/TestEngine.h"

namespace {

// Max has a default that differs from an empty string, so a test can tell a field left out of the
// file ("max") from one that was read. Min has none and starts empty.
struct Range {
    std::string Min;
    std::string Max = "max";
};

// kind and name default to 0 and empty, which is also what an item keeps when its own part of the
// file is refused; target is read from an object path such as 'Holder/Hand'.
struct Entry {
    int kind = 0;
    std::string name;
    Handle<GameObject> target;
};

struct Platform {
    std::string key;
    Range range;
    std::vector<Entry> entries;
    // glm's constructor takes w first, so this is the identity rotation. In a file the field is
    // written as three Euler angles in degrees, not as four quaternion parts.
    glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
    Gait gait = Gait::Walk;
};

// A record that holds a list of itself.
struct Branch {
    std::string name;
    // std::vector may be a member while Branch is still incomplete, which lets the record nest by
    // value, without pointers.
    std::vector<Branch> children;
};

// Holder registers a field of this type, but RegisterRecordTestTypes never adds the type itself.
// Keep it so: the UnregisteredRecord case needs the loader to find no registration for it.
struct Unregistered {
    int x = 0;
};

class Holder : public Component {
public:
    std::string _label;
    Platform _platform;
    std::vector<Entry> _entries;
    // Starts with one item so that a load has something to replace: RecordList expects one item
    // afterwards, not two.
    std::vector<Range> _ranges{Range{"old", "old"}};
    Branch _tree;
    Unregistered _unregistered;

    Range Limits() const { return _limits; }
    // Counts its calls so the tests can see that a load hands over one finished Range instead of
    // calling once for each of its fields.
    void SetLimits(Range limits) {
        _limits = std::move(limits);
        ++limitsSet;
    }
    int limitsSet = 0;

private:
    Range _limits{"0", "9"};
};

class RecordSettings : public Asset {
public:
    Platform ios;
    std::vector<Range> ranges;
};

// The field names given here are the keys in the files and the parts of the paths in error lines,
// so they keep the members' underscores. _limits goes through its getter and setter because the
// member is private.
void RegisterRecordTestTypes(TypeRegistry& registry) {
    registry.Add<Range>("Range", [](TypeBuilder<Range>& type) { type.PACTUM_FIELD(Min).PACTUM_FIELD(Max); });
    registry.Add<Entry>("Entry", [](TypeBuilder<Entry>& type) {
        type.PACTUM_FIELD(kind).PACTUM_FIELD(name).PACTUM_FIELD(target);
    });
    registry.Add<Platform>("Platform", [](TypeBuilder<Platform>& type) {
        type.PACTUM_FIELD(key).PACTUM_FIELD(range).PACTUM_FIELD(entries).PACTUM_FIELD(facing).PACTUM_FIELD(
            gait);
    });
    registry.Add<Branch>("Branch",
                         [](TypeBuilder<Branch>& type) { type.PACTUM_FIELD(name).PACTUM_FIELD(children); });
    registry.Add<Holder>("Holder", [](TypeBuilder<Holder>& type) {
        type.PACTUM_FIELD(_label)
            .PACTUM_FIELD(_platform)
            .PACTUM_FIELD(_entries)
            .PACTUM_FIELD(_ranges)
            .PACTUM_FIELD(_tree)
            .PACTUM_FIELD(_unregistered)
            .Property<&Holder::Limits, &Holder::SetLimits>("_limits");
    });
    registry.Add<RecordSettings>("RecordSettings", [](TypeBuilder<RecordSettings>& type) {
        type.PACTUM_FIELD(ios).PACTUM_FIELD(ranges);
    });
}

class RecordFieldTest : public ::testing::Test {
protected:
    // The types must be known and the content root set before a test loads anything, since the
    // cases name their scenes, prefab and assets relative to data/records.
    RecordFieldTest() {
        engine.Module<TypeRegistry>().Use(&RegisterDataTestTypes);
        engine.Module<TypeRegistry>().Use(&RegisterRecordTestTypes);
        engine.Module<Resources>().SetContentRoot(PACTUM_FIXTURES_DIR "/data/records");
    }

    TestEngine engine;
};

// Comparing the names as one list checks length, order and content together; an item that could
// not be read shows as an empty name.
std::vector<std::string> NamesOf(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    for (const Entry& entry : entries) {
        names.push_back(entry.name);
    }
    return names;
}

// Each fixture loads with exactly these error lines; the field beside the faulty one ("_label")
// still loads, and `check` looks at what was read.
TEST_F(RecordFieldTest, EachFixtureLoadsItsRecordsOrReportsTheFaultyPart) {
    struct Case {
        const char* file;
        std::vector<std::string> errors;
        // May be null when the error line and _label are all there is to check. An ASSERT inside
        // it returns from the lambda only, so the loop still unloads the scene.
        std::function<void(Holder&, Scene&)> check;
    };
    // For "BadEnum" this gives "Data: scenes/BadEnum.json: Holder: ". That Holder is the object's
    // name; the one that starts the field path after it is the component type.
    const auto prefix = [](const char* file) {
        return std::string("Data: scenes/") + file + ".json: Holder: ";
    };
    const Case cases[] = {
        {"Record",
         {},
         [](Holder& holder, Scene&) {
             EXPECT_EQ(holder._platform.key, "ios");
             EXPECT_EQ(holder._platform.range.Min, "2019.4");
             EXPECT_EQ(holder._platform.range.Max, "max");  // left out: keeps its default
         }},
        {"RecordList",
         {},
         [](Holder& holder, Scene& scene) {
             ASSERT_EQ(NamesOf(holder._entries), (std::vector<std::string>{"first", "second"}));
             EXPECT_EQ(holder._entries[0].kind, 2);
             EXPECT_EQ(holder._entries[0].target.Get(), scene.Find("Other"));
             EXPECT_EQ(holder._entries[1].kind, 0);
             EXPECT_EQ(holder._entries[1].target.Get(), nullptr);
             // Items start from the record's defaults, not from the default list's items.
             ASSERT_EQ(holder._ranges.size(), 1u);
             EXPECT_EQ(holder._ranges[0].Min, "new");
             EXPECT_EQ(holder._ranges[0].Max, "max");
         }},
        {"DeepRecords",
         {},
         [](Holder& holder, Scene& scene) {
             EXPECT_EQ(holder._platform.gait, Gait::Run);
             const glm::quat expected = Transform::EulerToQuaternion({0.0f, 90.0f, 0.0f});
             // The dot product of two unit quaternions is 1 when they are the same: for 90 degrees
             // about Y both are near (w 0.707, y 0.707), and 0.5 + 0.5 = 1.
             EXPECT_NEAR(glm::dot(holder._platform.facing, expected), 1.0f, 1e-5f);
             ASSERT_EQ(holder._platform.entries.size(), 2u);
             EXPECT_EQ(holder._platform.entries[1].target.Get(), scene.Find("Holder/Hand"));
             ASSERT_EQ(holder._tree.children.size(), 2u);
             ASSERT_EQ(holder._tree.children[0].children.size(), 1u);
             EXPECT_EQ(holder._tree.children[0].children[0].name, "leaf");
             EXPECT_EQ(holder._tree.children[1].name, "right");
         }},
        {"Property",
         {},
         [](Holder& holder, Scene&) {
             // The loader starts from the getter's {"0", "9"}, changes Min to "1" and calls the
             // setter once with {"1", "9"}.
             EXPECT_EQ(holder.limitsSet, 1);
             EXPECT_EQ(holder.Limits().Min, "1");
             EXPECT_EQ(holder.Limits().Max, "9");  // from the getter
         }},
        {"PropertyPartlyRefused",
         {prefix("PropertyPartlyRefused") + "Holder._limits.Min: expects a string, not the number 1"},
         [](Holder& holder, Scene&) {
             // A refused field does not stop the property from being set: Min keeps the getter's
             // "0", Max takes "5" from the file, and the setter still runs once.
             EXPECT_EQ(holder.limitsSet, 1);
             EXPECT_EQ(holder.Limits().Min, "0");
             EXPECT_EQ(holder.Limits().Max, "5");
         }},
        {"UnknownField",
         {prefix("UnknownField") + "Holder._entries[1].nmae: unknown field of Entry (did you mean 'name'?)"},
         [](Holder& holder, Scene&) {
             // The item with the misspelt key stays in the list with its default name, so the
             // positions of the items do not shift.
             EXPECT_EQ(NamesOf(holder._entries), (std::vector<std::string>{"a", ""}));
         }},
        {"WrongNestedType",
         {prefix("WrongNestedType") + "Holder._platform.range.Min: expects a string, not the number 3"},
         [](Holder& holder, Scene&) {
             EXPECT_EQ(holder._platform.key, "ios");
             EXPECT_EQ(holder._platform.range.Max, "9");
         }},
        {"NotAnObject",
         {prefix("NotAnObject") + "Holder._platform: expects an object of Platform fields, not a list"},
         nullptr},
        {"NotAList",
         {prefix("NotAList") + "Holder._entries: expects a list of Entry objects, not an object"},
         nullptr},
        {"ItemNotAnObject",
         {prefix("ItemNotAnObject") +
          "Holder._entries[0]: expects an object of Entry fields, not the string \"a\""},
         [](Holder& holder, Scene&) {
             EXPECT_EQ(NamesOf(holder._entries), (std::vector<std::string>{"", "b"}));
         }},
        {"MissingPath",
         {prefix("MissingPath") +
          "Holder._platform.entries[1].target: no object at path 'Holder/Hnad' in this file"},
         [](Holder& holder, Scene&) {
             EXPECT_EQ(NamesOf(holder._platform.entries), (std::vector<std::string>{"a", "b"}));
         }},
        {"BadRotation",
         {prefix("BadRotation") +
          "Holder._platform.facing: expects Euler angles in degrees, a list of 3 numbers, not a list"},
         nullptr},
        {"BadEnum",
         {prefix("BadEnum") + "Holder._platform.gait: 'Fly' is not a Gait (one of Walk, Run)"},
         [](Holder& holder, Scene&) {
             EXPECT_EQ(holder._platform.entries.size(), 1u);
         }},
        {"UnregisteredRecord",
         {prefix("UnregisteredRecord") + "Holder._unregistered: the record type of this field is not "
                                         "registered"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The cases share one engine, so the log is emptied first; the exact comparison below
        // would otherwise see the errors of earlier cases.
        engine.ClearLog();
        Scene& scene = BuildSceneFile(engine, c.file);
        EXPECT_EQ(engine.Errors(), c.errors);
        GameObject* object = scene.Find("Holder");
        Holder* holder = object != nullptr ? object->GetComponent<Holder>() : nullptr;
        // Ends the whole test, not only this case, because the lines below dereference holder.
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->_label, "loaded");
        if (c.check) {
            c.check(*holder, scene);
        }
        engine.UnloadScene(scene);
    }
}

TEST_F(RecordFieldTest, PrefabCopiesPointHandlesInsideRecordsAtThemselves) {
    Prefab* prefab = engine.Module<PrefabLibrary>().Load("Holder");
    ASSERT_NE(prefab, nullptr);
    // Two copies are needed: a handle that resolved to the first copy's Hand would look right with
    // one copy and fails for the second.
    GameObject& first = prefab->Instantiate(engine.scene());
    GameObject& second = prefab->Instantiate(engine.scene());
    ASSERT_EQ(engine.Errors(), std::vector<std::string>{});
    for (GameObject* copy : {&first, &second}) {
        auto* holder = copy->GetComponent<Holder>();
        ASSERT_NE(holder, nullptr);
        GameObject* hand = &copy->transform().Find("Hand")->gameObject();
        ASSERT_EQ(holder->_entries.size(), 2u);
        EXPECT_EQ(holder->_entries[0].target.Get(), hand);
        EXPECT_EQ(holder->_entries[1].target.Get(), nullptr);
        ASSERT_EQ(holder->_platform.entries.size(), 1u);
        EXPECT_EQ(holder->_platform.entries[0].target.Get(), hand);
    }
}

// The publisher's settings shape: an asset holding a record with a list of records, and a list of
// ranges; the faulty item is named by the asset and the field path.
TEST_F(RecordFieldTest, AssetsHoldRecordsAndNameTheFaultyItem) {
    AssetLoader::LoadAll(engine);
    // The bad Max at index 1 costs only that field: the item stays in the list with its Min, and
    // Max keeps the default "max", as the last checks show.
    EXPECT_EQ(engine.Errors(),
              std::vector<std::string>{"Data: assets/Settings.json: Settings: "
                                       "RecordSettings.ranges[1].Max: expects a string, not true"});
    auto* settings = engine.Module<AssetDatabase>().Find<RecordSettings>("Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->ios.key, "apple");
    ASSERT_EQ(settings->ios.entries.size(), 1u);
    EXPECT_EQ(settings->ios.entries[0].name, "manifest");
    EXPECT_EQ(settings->ios.entries[0].kind, 1);
    ASSERT_EQ(settings->ranges.size(), 2u);
    EXPECT_EQ(settings->ranges[0].Max, "2019.2");
    EXPECT_EQ(settings->ranges[1].Min, "2020.1");
    EXPECT_EQ(settings->ranges[1].Max, "max");
}

}  // namespace
