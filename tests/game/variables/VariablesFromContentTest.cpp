/*
 * Loads variables, listeners, prefabs and scenes from JSON and checks that references written as
 * names end up at the right objects. The fixture registers the types, sets the content folder and
 * loads the assets; each test then builds a scene or a prefab on top and changes a variable or
 * raises an event to see the effect travel through the wiring. Mistakes in the data are checked by
 * the exact message they give.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/Prefab.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"

#include "game/variables/ActiveHandler.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/EventObject.h"
#include "game/variables/ExposeTriggerEvents.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/TextReferenceBehaviour.h"
#include "game/variables/TransformReference.h"
#include "game/variables/VariablesRegistration.h"

#include "tests/support/BuildScene.h"
#include "tests/support/TestEngine.h"

namespace {

// A component of another subsystem's shape: a reference to a transform inside its own prefab.
class TargetProbe : public Component {
public:
    // Refers to a child of the prefab, so a copy has to point it at the copied child.
    TransformReference _target;
};

// Content finds the component by this registered name, and the field has to be listed here before
// data can fill it.
void RegisterTargetProbe(TypeRegistry& registry) {
    registry.Add<TargetProbe>("TargetProbe",
                              [](TypeBuilder<TargetProbe>& type) { type.PACTUM_FIELD(_target); });
}

class VariablesFromData : public ::testing::Test {
protected:
    // The order matters: the types and the content root must be in place before LoadAll, which
    // reads files from that root and creates assets by the names of their types.
    VariablesFromData() {
        engine.Module<TypeRegistry>().Use(&RegisterVariablesTypes);
        engine.Module<TypeRegistry>().Use(&RegisterTargetProbe);
        engine.Module<Resources>().SetContentRoot(PACTUM_FIXTURES_DIR "/variables/content");
        AssetLoader::LoadAll(engine);
    }

    // Looks up a loaded asset by name and by type. It returns a reference, so it uses EXPECT: the
    // ASSERT macros work only in functions that return void.
    template <class V>
    V& Asset(const char* name) {
        V* asset = engine.Module<AssetDatabase>().Find<V>(name);
        EXPECT_NE(asset, nullptr) << name;
        return *asset;
    }

    TestEngine engine;
};

TEST_F(VariablesFromData, AssetsAndComponentsAreWiredFromData) {
    const std::string hud = engine.Module<Resources>().LoadText("scenes/Hud.json").value_or("");
    Scene& scene = BuildScene(engine, "Hud", hud, [](Scene& built) {
        // Text components are not named by content yet: the behaviour finds the one on its object.
        built.Find("Label")->AddComponent<Text>();
    });
    // Checked before anything else, so that bad fixture data shows as its own message and not as a
    // puzzling failure further down.
    ASSERT_EQ(engine.Errors(), std::vector<std::string>{});

    auto& coins = Asset<IntVariable>("Coins");
    auto& total = Asset<IntVariable>("Total");
    auto& haptics = Asset<BoolVariable>("Haptics");
    EXPECT_EQ(coins.Value(), 3) << "reset to the default when enabled";
    EXPECT_EQ(total.Value(), 10) << "kept: not set to reset";
    EXPECT_TRUE(haptics.Value());
    EXPECT_FLOAT_EQ(Asset<FloatVariable>("Meter").Value(), 1.0f) << "the default passes the clamp";

    Text* label = scene.Find("Label")->GetComponent<Text>();
    EXPECT_EQ(label->text(), "3 of 10 coins");
    coins.Add(4);  // the listener adds the new value to Total, and the label follows both
    // The listener adds the new value and not the difference: Coins goes from 3 to 7, and Total
    // from 10 to 10 + 7 = 17.
    EXPECT_EQ(total.Value(), 17);
    EXPECT_EQ(label->text(), "7 of 17 coins");

    // The condition (Coins >= 5) holds now: paying toggles the haptics flag.
    Asset<EventObject>("Paid").Invoke();
    EXPECT_FALSE(haptics.Value());
    // One coin no longer meets the condition, so the second payment must leave the flag alone. Had
    // it toggled again, the flag would be back to true.
    coins.SetValue(1);
    Asset<EventObject>("Paid").Invoke();
    EXPECT_FALSE(haptics.Value());

    // Screen names the Shop marker: "not equal" is false, and the hint switches itself off.
    EXPECT_FALSE(scene.Find("Shop hint")->activeSelf());

    const auto* trigger = scene.Find("Water")->GetComponent<ExposeTriggerEvents>();
    // The layers named in the data become one bit each: bits 4 and 5 give 16 + 32 = 48.
    EXPECT_EQ(trigger->_layerMask.value, (1u << 4) | (1u << 5));
}

TEST_F(VariablesFromData, MistakesInsideAReferenceOrMaskNameTheirField) {
    struct Case {
        const char* type;
        const char* fields;
        const char* error;
    };
    // Each row breaks one thing: a misspelled field, a number in place of an object, an asset of
    // the wrong type, an unknown enum name inside a list, and an unknown layer. The message has to
    // give the full path down to the fault, with the index for a list item.
    const Case cases[] = {
        {"IntChangeListener", R"({"_reference": {"_varaible": "Coins"}})",
         "IntChangeListener._reference._varaible: unknown field of IntReference (did you mean '_variable'?)"},
        {"IntChangeListener", R"({"_reference": 3})",
         "IntChangeListener._reference: expects an object of IntReference fields, not the number 3"},
        {"IntChangeListener", R"({"_reference": {"_variable": "Haptics"}})",
         "IntChangeListener._reference._variable: the asset 'Haptics' is a BoolVariable, not a IntVariable"},
        {"BoolChangeEvent", R"({"_variable": {"_conditions": [{"_mode": "Sometimes"}]}})",
         "BoolChangeEvent._variable._conditions[0]._mode: 'Sometimes' is not a BoolReference.Mode (one of "
         "Value, Comparison, MultipleConditions)"},
        {"ExposeTriggerEvents", R"({"_layerMask": ["Water", "Lava"]})",
         "ExposeTriggerEvents._layerMask: no layer is named \"Lava\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Starts each case with an empty log, since the whole list is compared with a single
        // message.
        engine.ClearLog();
        // Wraps the fields in the smallest scene that can hold them: one object A with one
        // component of the given type.
        const std::string text = std::string(R"({"objects": [{"name": "A", "components": [{"type": ")") +
                                 c.type + R"(", "fields": )" + c.fields + "}]}]}";
        Scene& scene = BuildScene(engine, "Case", text);
        EXPECT_EQ(engine.Errors(),
                  std::vector<std::string>{std::string("Data: scenes/Case.json: A: ") + c.error});
        // Every case builds a scene called Case, so the old one goes before the next is built.
        engine.UnloadScene(scene);
    }
}

TEST_F(VariablesFromData, PrefabCopiesPointTheirReferencesAtTheirOwnParts) {
    Prefab* pointer = engine.Module<PrefabLibrary>().Load("Pointer");
    ASSERT_NE(pointer, nullptr);
    // Two copies are needed: a reference left at the template's Tip would fail for both, and one
    // shared between the copies would fail for one of them.
    GameObject& first = pointer->Instantiate(engine.scene());
    GameObject& second = pointer->Instantiate(engine.scene());
    ASSERT_EQ(engine.Errors(), std::vector<std::string>{});
    EXPECT_EQ(first.GetComponent<TargetProbe>()->_target.Value().Get(), first.transform().Find("Tip"));
    EXPECT_EQ(second.GetComponent<TargetProbe>()->_target.Value().Get(), second.transform().Find("Tip"));
}

// A panel shown and hidden by a bool, its animations set in content: a clip to show, a custom
// hide that scene events are told to run. A copy of the panel plays its own clip.
TEST_F(VariablesFromData, AnActiveHandlerAndItsAnimationsAreSetFromContent) {
    // The fixture registers only the variable types and the probe, so the Animation component in
    // this scene would be unknown without this.
    engine.Module<TypeRegistry>().Use(&RegisterAnimationTypes);
    Scene& scene = BuildScene(engine, "Case", R"({"objects": [
        {"name": "Panel", "components": [
            {"type": "Animation", "fields": {"_clips": [{"name": "Show", "length": 0.5}]}},
            {"type": "ActiveHandler", "fields": {
                "_reference": {"_variable": "Haptics"},
                "_showAnimation": {"_type": "Animation", "_animation": "Panel", "_animationName": "Show",
                    "_onFinish": [{"object": "Shown", "method": "SetActive", "argument": true}]},
                "_hideAnimation": {"_type": "Custom",
                    "_customCallbackEvent": [{"object": "Hiding", "method": "SetActive", "argument": true}]}}}]},
        {"name": "Shown", "active": false},
        {"name": "Hiding", "active": false}]})");
    ASSERT_EQ(engine.Errors(), std::vector<std::string>{});
    GameObject& panel = *scene.Find("Panel");
    auto& visible = Asset<BoolVariable>("Haptics");
    // The flag is true from the start, so the panel begins its show animation without any change
    // of the variable.
    ASSERT_TRUE(visible.Value());

    engine.StepFrames(20);  // a third of a second: the show runs
    EXPECT_FALSE(scene.Find("Shown")->activeSelf());
    // Forty frames are about 0.67 s, past the clip's length of 0.5 s, so the finish event has now
    // run.
    engine.StepFrames(20);
    EXPECT_TRUE(scene.Find("Shown")->activeSelf());

    visible.SetValue(false);
    engine.StepFrames(1);
    // The custom hide only raises its event. The object it switches on proves that the event came
    // through.
    EXPECT_TRUE(scene.Find("Hiding")->activeSelf());
    EXPECT_TRUE(panel.activeSelf());  // a custom hide waits for whoever runs it

    GameObject& copy = engine.Instantiate(panel, scene);
    const ActiveHandler* copied = copy.GetComponent<ActiveHandler>();
    ASSERT_NE(copied, nullptr);
    // The data names the object "Panel", but the copy must hold the Animation on its own object;
    // otherwise showing the copy would play the clip on the original panel.
    EXPECT_EQ(copied->_showAnimation._animation.Get(), copy.GetComponent<Animation>());
}

}  // namespace
