/*
 * Drives scene, prefab and asset loading from JSON text to live objects, then checks both what was
 * built and the exact lines logged. Test text or a fixture file goes through the scene helpers
 * into a fresh engine. Results are read back by object path such as Hero/Hand, and problems
 * through the engine's error list. That list is shared by everything loaded in one test, so tests
 * that load repeatedly clear it before each load and unload the scene after it. The last part
 * covers limits on nesting and object count, where the builder has to cut a file short instead of
 * growing without bound.
 */
#include "engine/data/SceneBuilder.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"

#include "tests/engine/data/DataTestTypes.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/support/BuildScene.h"
#include "tests/support/TestEngine.h"

namespace {

// Each test gets a new fixture object, so the log, the loaded assets and the scenes of one test
// cannot reach the next.
class SceneBuilderTest : public ::testing::Test {
protected:
    // The order matters: the test types are registered and the content root is set before LoadAll
    // runs. Tests then look up Score and Bonus by name without loading them again.
    SceneBuilderTest() {
        engine.Module<TypeRegistry>().Use(&RegisterDataTestTypes);
        engine.Module<Resources>().SetContentRoot(PACTUM_FIXTURES_DIR "/data/content");
        AssetLoader::LoadAll(engine);
    }

    // Builds `text` as the file scenes/<name>.json into a new activated scene.
    Scene& Load(const std::string& text, const std::string& name = "Case") {
        // The name comes before the text here, the reverse of this method's own parameters. The
        // default name is why the expected messages in the tables below begin with
        // scenes/Case.json.
        return BuildScene(engine, name, text);
    }

    // Builds the fixture file scenes/<name>.json into a new activated scene.
    Scene& LoadFile(const std::string& name) { return BuildSceneFile(engine, name); }

    TestEngine engine;
};

// Hero comes first and names Buddy, which appears later in the text, so references have to be
// resolved after the objects exist. It also names its own child, once as a single handle and once
// inside a list.
TEST_F(SceneBuilderTest, ReadsEveryKindOfField) {
    Scene& scene = Load(R"({"objects": [
        {"name": "Hero", "position": [1, 2, 3], "scale": [2, 2, 2], "tag": "Player", "layer": 3,
         "components": [{"type": "Mover", "fields": {
            "_speed": 2.5, "_count": 4, "_flag": true, "_label": "hi", "_offset": [0, 1, 0], "_tint": "#FF0000", "_shade": [0, 0, 1],
            "_gait": "Run", "_target": "Hero/Hand", "_other": "Buddy", "_counter": "Score",
            "_prefab": "Coin", "_numbers": [1, 2, 3], "_targets": ["Buddy", "Hero/Hand"]}}],
         "children": [{"name": "Hand", "active": false}]},
        {"name": "Buddy", "components": [{"type": "Mover", "enabled": false}]}]})");
    // Comparing with an empty list instead of calling empty() makes a failure print the unexpected
    // lines, which usually explain the field checks that fail after it.
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
    GameObject* hero = scene.Find("Hero");
    ASSERT_NE(hero, nullptr);
    auto* mover = hero->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(hero->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(hero->transform().localScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_EQ(hero->layer(), 3);
    EXPECT_FLOAT_EQ(mover->_speed, 2.5f);
    EXPECT_EQ(mover->_count, 4);
    EXPECT_TRUE(mover->_flag);
    EXPECT_EQ(mover->_label, "hi");
    EXPECT_EQ(mover->_offset, glm::vec3(0, 1, 0));
    // A colour can be written two ways: _tint uses the hex string #FF0000 and _shade uses the list
    // [0, 0, 1]. Neither gives an alpha, yet both must equal the full colour constants.
    EXPECT_EQ(mover->_tint, Color::kRed);
    EXPECT_EQ(mover->_shade, Color::kBlue);
    EXPECT_EQ(mover->_gait, Gait::Run);
    // Hand is built with "active": false, so this also shows that a path finds inactive objects,
    // both for the field and for scene.Find.
    EXPECT_EQ(mover->_target.Get(), scene.Find("Hero/Hand"));
    EXPECT_FALSE(mover->_target->activeSelf());
    // The file gives only the object path "Buddy"; the field's type decides that the handle points
    // at the Mover on that object. That a component is disabled does not stop it from being found.
    EXPECT_EQ(mover->_other.Get(), scene.Find("Buddy")->GetComponent<Mover>());
    EXPECT_FALSE(mover->_other->enabled());
    // Compares pointers, not values: the field must refer to the one Counter held by the database,
    // so a change made through either is seen by both.
    EXPECT_EQ(mover->_counter, engine.Module<AssetDatabase>().Find<Counter>("Score"));
    ASSERT_NE(mover->_prefab, nullptr);
    EXPECT_EQ(mover->_prefab->Name(), "Coin");
    EXPECT_EQ(mover->_numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(mover->_targets.size(), 2u);
    EXPECT_EQ(mover->_targets[1].Get(), scene.Find("Hero/Hand"));
    EXPECT_TRUE(mover->awoken);
}

// Each broken file gives exactly one line naming the file, the object path and the field, and the
// rest of the file still loads.
TEST_F(SceneBuilderTest, ReportsEachBrokenFileWithOneClearLine) {
    // The label goes into the failure trace, the text is the whole scene file, and the error is
    // the complete expected line, compared exactly.
    struct Case {
        const char* what;
        const char* text;
        const char* error;
    };
    // Columns count from 1. In the bad JSON row the stray brace is the 27th character, and in the
    // 1e400 row the number starts at the 41st. Range rows use values that fit one type but not the
    // next: 1e39 fits a double but exceeds a float's 3.4e38. In the row for an asset of another
    // type, A refers to itself and is accepted, so only B's reference to C, which has no Mover, is
    // reported.
    const Case cases[] = {
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Mvoer"}]}]})",
         "Data: scenes/Case.json: A: components[0]: unknown component type 'Mvoer' (did you mean 'Mover'?)"},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"_sped": 1}}]}]})",
         "Data: scenes/Case.json: A: Mover._sped: unknown field of Mover (did you mean '_speed'?)"},
        {"wrong field type",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"_speed": "fast"}}]}]})",
         "Data: scenes/Case.json: A: Mover._speed: expects a number, not the string \"fast\""},
        {"missing asset",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"_counter": "Scroe"}}]}]})",
         "Data: scenes/Case.json: A: Mover._counter: no asset named 'Scroe' (did you mean 'Score'?)"},
        {"missing object path",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Mover",
             "fields": {"_target": "A/Hnad"}}]}]}]})",
         "Data: scenes/Case.json: A/B: Mover._target: no object at path 'A/Hnad' in this file"},
        {"bad JSON", R"({"objects": [{"name": "A",}]})",
         "Data: scenes/Case.json: invalid JSON: parse error at line 1, column 27: syntax error while parsing "
         "object "
         "key - unexpected '}'; expected string literal"},
        {"wrong enum name",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"_gait": "Fly"}}]}]})",
         "Data: scenes/Case.json: A: Mover._gait: 'Fly' is not a Gait (one of Walk, Run)"},
        {"wrong list element",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"_numbers": [1, "2"]}}]}]})",
         "Data: scenes/Case.json: A: Mover._numbers[1]: expects a whole number, not the string \"2\""},
        {"asset of another type",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"_other": "A"}}]},
             {"name": "B", "components": [{"type": "Mover", "fields": {"_other": "C"}}]}, {"name": "C"}]})",
         "Data: scenes/Case.json: B: Mover._other: the object 'C' has no Mover component"},
        {"missing prefab", R"({"objects": [{"prefab": "Coni"}]})",
         "Data: scenes/Case.json: Coni: prefab: no prefab named 'Coni' (prefabs/Coni.json) (did you mean "
         "'Coin'?)"},
        {"number too large for a double", R"({"objects": [{"name": "a", "position": [1e400, 0, 0]}]})",
         "Data: scenes/Case.json: invalid JSON: at line 1, column 41: the number 1e400 is too large"},
        {"integer beyond 64 bits signed",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"_numbers": [18446744073709551615]}}]}]})",
         "Data: scenes/Case.json: A: Mover._numbers[0]: the number 18446744073709551615 is out of range for "
         "a "
         "whole-number field (-2147483648 to 2147483647)"},
        {"float beyond a float's range",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"_speed": 1e39}}]}]})",
         "Data: scenes/Case.json: A: Mover._speed: the number 1e+39 is too large for a float field (at most "
         "about 3.4e38)"},
        {"vector component beyond a float's range",
         R"({"objects": [{"name": "A", "position": [0, -1e39, 0]}]})",
         "Data: scenes/Case.json: A: position: the number -1e+39 is too large for a float (at most about "
         "3.4e38)"},
        {"a key given twice",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "type": "X"}]}]})",
         "Data: scenes/Case.json: invalid JSON: objects[0].components[0]: type: the key is given twice in "
         "one "
         "object; give it once (a reader would keep only the last one)"},
        {"a top-level key given twice", R"({"objects": [], "objects": []})",
         "Data: scenes/Case.json: invalid JSON: objects: the key is given twice in one object; give it once "
         "(a "
         "reader would keep only the last one)"},
        {"not a scene", R"([1, 2])",
         "Data: scenes/Case.json: a scene file holds {\"objects\": [...]} and a prefab file {\"root\": "
         "{...}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, lines from the previous row would still be in the list and the exact
        // comparison below would fail.
        engine.ClearLog();
        Scene& scene = Load(c.text);
        // The whole list is compared, so a second line caused by the same mistake fails the row
        // just as a missing line does.
        EXPECT_EQ(engine.Errors(), std::vector<std::string>{c.error});
        // Every row builds a scene with the same name, so the old one is removed before the next
        // is loaded.
        engine.UnloadScene(scene);
    }
}

TEST_F(SceneBuilderTest, SceneEventsCallRegisteredMethodsWithConstantsAndTheEventArgument) {
    Scene& scene = LoadFile("Events");
    ASSERT_EQ(engine.Errors(), std::vector<std::string>{});
    auto* button = scene.Find("Button")->GetComponent<Mover>();
    auto* target = scene.Find("Target")->GetComponent<Mover>();
    auto* score = engine.Module<AssetDatabase>().Find<Counter>("Score");
    // This must stop the test on failure, because the next line indexes into the calls.
    ASSERT_EQ(button->onDone.GetPersistentEventCount(), 4u);
    EXPECT_EQ(button->onDone.persistentCalls()[1].description, "Target.Mover.Say");

    // The order of these two lines fixes the order expected in target->calls: what onDone triggers
    // is recorded before what onScore triggers.
    button->onDone.Invoke();
    button->onScore.Invoke(42);

    // Score is loaded with the value 5, and the calls in the scene file add 2, giving 7.
    EXPECT_EQ(score->_value, 5 + 2);
    // 42 is the argument passed to Invoke above, while 7 appears nowhere in this test's calls and
    // so comes from the scene file as a constant. One event can therefore mix both kinds.
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Say hello", "Jump", "AddScore 42", "AddScore 7"}));
    EXPECT_FALSE(scene.Find("Lamp")->activeSelf());
}

TEST_F(SceneBuilderTest, RefusesSceneEventCallsThatCannotBeMade) {
    struct Case {
        const char* call;
        const char* error;
    };
    // The errors here are only the tail of each line; the part naming the file, the object and
    // onDone[0] is the same for every row and is added in the loop.
    const Case cases[] = {
        {R"({"object": "T", "component": "Mover", "method": "Fly"})",
         "no method 'Fly' on Mover that scene events may call"},
        {R"({"object": "T", "component": "Mover", "method": "SetSpeed"})",
         "the method 'SetSpeed' takes a number: give \"argument\" or \"eventArgument\": true"},
        {R"({"object": "T", "component": "Mover", "method": "SetSpeed", "argument": "x"})",
         "expects a number, not the string \"x\""},
        {R"({"object": "T", "component": "Mover", "method": "Say", "eventArgument": true})",
         "the method 'Say' takes a string but the event passes no argument"},
        {R"({"object": "T", "component": "Mover", "method": "Jump", "argument": 1})",
         "the method 'Jump' takes no argument"},
        {R"({"object": "Nobody", "method": "SetActive", "argument": true})",
         "no object at path 'Nobody' in this file"},
        {R"({"asset": "Nothing", "method": "Add", "argument": 1})", "no asset named 'Nothing'"},
        {R"({"method": "Jump"})", "a call needs an \"object\" or an \"asset\" target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        engine.ClearLog();
        // The row's call is spliced in as the only element of the onDone list. The closing string
        // then ends, in order, that list, the fields, the component, the component list, the
        // object, the object list and the file.
        Scene& scene =
            Load(std::string(R"({"objects": [{"name": "T", "components": [{"type": "Mover", "fields": {
            "onDone": [)") +
                 c.call + "]}}]}]}");
        EXPECT_EQ(
            engine.Errors(),
            std::vector<std::string>{std::string("Data: scenes/Case.json: T: Mover.onDone[0]: ") + c.error});
        auto* mover = scene.Find("T")->GetComponent<Mover>();
        // A refused call is dropped, not stored in a broken state, and the component that holds
        // the event is still built.
        EXPECT_EQ(mover->onDone.GetPersistentEventCount(), 0u);
        mover->onDone.Invoke();  // nothing to call, nothing breaks
        engine.UnloadScene(scene);
    }
}

TEST_F(SceneBuilderTest, PrefabCopiesPointTheirHandlesAndCallsAtThemselves) {
    Prefab* coin = engine.Module<PrefabLibrary>().Load("Coin");
    ASSERT_NE(coin, nullptr);
    GameObject& parent = engine.Create("Parent");
    // Two copies are needed: with one alone, a handle left pointing at a sibling copy could not be
    // told apart from a correct one.
    GameObject& first = coin->Instantiate(&parent.transform());
    GameObject& second = coin->Instantiate(&parent.transform());
    ASSERT_EQ(engine.Errors(), std::vector<std::string>{});
    auto* mover = first.GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->awoken);
    ASSERT_NE(first.transform().Find("Sparkle"), nullptr);
    // Names are the same in every copy, so the check compares addresses to prove that the handle
    // leads to this copy's own Sparkle.
    EXPECT_EQ(mover->_target.Get(), &first.transform().Find("Sparkle")->gameObject());

    // The call switches off the Sparkle of the copy it was invoked on. The second copy and the
    // prefab's own tree must stay active, or later copies would start out switched off.
    mover->onDone.Invoke();
    EXPECT_FALSE(first.transform().Find("Sparkle")->gameObject().activeSelf());
    EXPECT_TRUE(second.transform().Find("Sparkle")->gameObject().activeSelf());
    EXPECT_TRUE(coin->root()->transform().Find("Sparkle")->gameObject().activeSelf());
}

TEST_F(SceneBuilderTest, ScenesPlacePrefabInstancesUnderTheirOwnNames) {
    Scene& scene = LoadFile("Level");
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
    GameObject* coin = scene.Find("Coin A");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->transform().localPosition(), glm::vec3(1, 0, 0));
    // The instance is called Coin A here, yet the handle still reaches its own child, so renaming
    // the root must not break references inside the prefab.
    EXPECT_EQ(coin->GetComponent<Mover>()->_target.Get(), scene.Find("Coin A/Sparkle"));
}

TEST_F(SceneBuilderTest, AssetsAreLoadedNamedAfterTheirFilesAndEnabled) {
    auto& database = engine.Module<AssetDatabase>();
    Counter* score = database.Find<Counter>("Score");
    Counter* bonus = database.Find<Counter>("Bonus");
    ASSERT_NE(score, nullptr);
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(score->_value, 5);
    EXPECT_EQ(bonus->_next, score);  // Bonus.json is read first and names an asset of a later file
    EXPECT_TRUE(score->enabledOnce);
    EXPECT_TRUE(bonus->enabledOnce);
}

// Nesting: objects deeper than the limit are left out with one line; lists and objects deeper than
// the reader's limit are refused before any tree is built (50,000 levels used to exhaust the stack).
TEST_F(SceneBuilderTest, DeepNestingIsCutWithOneLine) {
    // Builds a chain of depth objects, each the only child of the one before. Each level opens one
    // object and one list, so it costs two levels of JSON nesting.
    const auto nested = [](std::size_t depth) {
        std::string text = R"({"objects": [)";
        for (std::size_t i = 0; i < depth; ++i) {
            text += R"({"name": "n", "children": [)";
        }
        for (std::size_t i = 0; i < depth; ++i) {
            text += "]}";
        }
        return text + "]}";
    };
    // With the limit of 64 this makes 67 objects, or 136 levels of JSON nesting counting the outer
    // two. That stays below the reader's 256, so the object limit is the one that acts.
    Scene& scene = Load(nested(SceneBuilder::kMaxObjectDepth + 3));
    std::string deepest = "n";
    // Starts at 1 because the path already holds one name; it ends with exactly kMaxObjectDepth
    // names, the last object that is kept.
    for (std::size_t i = 1; i < SceneBuilder::kMaxObjectDepth; ++i) {
        deepest += "/n";
    }
    EXPECT_NE(scene.Find(deepest), nullptr);
    EXPECT_EQ(scene.Find(deepest + "/n"), nullptr);
    // Three levels are cut but only one line is logged, at the deepest kept object. The 64 is
    // written out in the text, so changing the constant means changing this line too.
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{"Data: scenes/Case.json: " + deepest +
                                                        ": children: objects nest deeper than 64 levels; "
                                                        "the deeper ones are left out"});
    engine.UnloadScene(scene);

    engine.ClearLog();
    Scene& deep = Load(nested(50000), "Deep");
    EXPECT_TRUE(deep.rootObjects().empty());
    ASSERT_EQ(engine.Errors().size(), 1u);
    // rfind with position 0 tests whether the line starts with this text. The full path in the
    // message is very long, so only its start and its closing reason are checked.
    EXPECT_EQ(engine.Errors()[0].rfind("Data: scenes/Deep.json: invalid JSON: objects[0].children[0]", 0),
              0u);
    EXPECT_NE(engine.Errors()[0].find(": lists and objects nest deeper than 256 levels"), std::string::npos);
}

// Prefabs that each hold the next one twice would double the objects at every step; a file stops
// at the object limit, copies counted, with one line.
TEST(SceneBuilderLimits, PrefabsThatMultiplyStopAtTheObjectLimit) {
    TempFolder content;
    std::filesystem::create_directories(content / "prefabs");
    // Gives P0 to P18. Uncut, P18 holds 1 object, P17 holds 3, P16 holds 7, and P0 would hold
    // 524287. P6 with 8191 still fits under 10000 and P5 with 16383 does not. Nineteen levels stay
    // well below the nesting limit, so that limit cannot hide this one.
    constexpr int kChain = 19;
    for (int i = 0; i < kChain; ++i) {
        const std::string next = "P" + std::to_string(i + 1);
        // The last file is a plain leaf, so no prefab names P19, which does not exist and would
        // add an unrelated error.
        content.Write("prefabs/P" + std::to_string(i) + ".json",
                      i + 1 < kChain ? R"({"root": {"name": "p", "children": [{"prefab": ")" + next +
                                           R"("}, {"prefab": ")" + next + R"("}]}})"
                                     : R"({"root": {"name": "leaf"}})");
    }
    TestEngine engine;
    engine.Module<Resources>().SetContentRoot(content.Path());
    Prefab* first = engine.Module<PrefabLibrary>().Load("P0");
    // Passing the limit still yields a usable prefab, cut short, instead of null.
    ASSERT_NE(first, nullptr);
    EXPECT_LE(first->ObjectCount(), SceneBuilder::kMaxObjects);
    const std::vector<std::string> errors = engine.Errors();
    ASSERT_FALSE(errors.empty());
    // The number of lines is left open, but each must be about the limit, so any other kind of
    // error fails the test.
    for (const std::string& error : errors) {
        EXPECT_NE(
            error.find(": it holds more than 10000 objects (prefab copies counted); the rest is left out"),
            std::string::npos)
            << error;
    }
}

}  // namespace
