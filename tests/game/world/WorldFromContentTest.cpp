/*
 * Builds small scenes from JSON text and checks both results: field values that reach live
 * components with their types, and the exact error text when a name, an enum value or a shape is
 * wrong. The fixture registers the world types on a fresh engine before a test body loads its
 * text. Loading goes through BuildScene, which also activates the scene, so the tests can then
 * search it by object name or read the captured error log.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/TypeRegistry.h"

#include "game/world/AnimatorParameterController.h"
#include "game/world/BroadcastAnimationEvents.h"
#include "game/world/CharacterView.h"
#include "game/world/ConstrainInBounds.h"
#include "game/world/WorldRegistration.h"

#include "tests/support/BuildScene.h"
#include "tests/support/TestEngine.h"

namespace {

class WorldFromContent : public ::testing::Test {
protected:
    WorldFromContent() { engine.Module<TypeRegistry>().Use(&RegisterWorldTypes); }

    Scene& Load(const std::string& text) { return BuildScene(engine, "Case", text); }

    TestEngine engine;
};

TEST_F(WorldFromContent, ReadsBoxesCurvesAndRecordsWithTheirEvents) {
    Scene& scene = Load(R"({"objects": [
        {"name": "Box", "components": [{"type": "ConstrainInBounds",
            "fields": {"_bounds": {"center": [1, 0, 1], "extents": [2, 1, 2]}}}]},
        {"name": "View", "components": [{"type": "CharacterView",
            "fields": {"_blendShapeCurve": [{"time": 1, "value": 80}, {"time": 0, "value": 0}]}}]},
        {"name": "Panel"},
        {"name": "Model", "components": [
            {"type": "BroadcastAnimationEvents", "fields": {"_events": [
                {"_name": "Hide", "_event": [{"object": "Panel", "method": "SetActive", "argument": false}]}]}},
            {"type": "AnimatorParameterController",
             "fields": {"_parameters": [{"_parameterName": "Speed", "_type": "Float",
                                         "_floatValue": {"_value": 2.5}}]}}]}]})");
    // Checked before the values, so a field that could not be read shows its own message first.
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});

    const Bounds& bounds = scene.Find("Box")->GetComponent<ConstrainInBounds>()->_bounds;
    EXPECT_EQ(bounds.center, glm::vec3(1, 0, 1));
    EXPECT_EQ(bounds.extents, glm::vec3(2, 1, 2));

    auto* view = scene.Find("View")->GetComponent<CharacterView>();
    // The keys are listed with time 1 before time 0, so this also needs them in time order:
    // halfway between 0 and 80 is 40.
    EXPECT_FLOAT_EQ(view->_blendShapeCurve.Evaluate(0.5f), 40.0f);

    GameObject& model = *scene.Find("Model");
    const auto& parameters = model.GetComponent<AnimatorParameterController>()->_parameters;
    // Stops the test on a wrong count, because element 0 is read next.
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters[0]._parameterName, "Speed");
    EXPECT_EQ(parameters[0]._type, ParameterType::Float);
    EXPECT_FLOAT_EQ(parameters[0]._floatValue._value, 2.5f);

    // The JSON event names its target "Panel" and passes false to SetActive, so broadcasting
    // "Hide" must switch off an object other than the one holding the component.
    model.GetComponent<BroadcastAnimationEvents>()->BroadcastEvent("Hide");
    EXPECT_FALSE(scene.Find("Panel")->activeSelf());
}

TEST_F(WorldFromContent, ReportsUnknownMembersAndValuesWithTheirPlace) {
    Load(R"({"objects": [
        {"name": "Bad", "components": [
            {"type": "ConstrainInBounds", "fields": {"_bounds": {"centre": [0, 0, 0]}}},
            {"type": "AnimatorParameterController", "fields": {"_parameters": [{"_type": "Double"}]}},
            {"type": "CharacterView", "fields": {"_blendShapeCurve": {"time": 0}}}]}]})");
    // Comparing the whole list fixes the number, order and wording of the messages. Three faults
    // in three components give three entries, so building must go on after a bad field.
    EXPECT_EQ(
        engine.Errors(),
        (std::vector<std::string>{
            "Data: scenes/Case.json: Bad: ConstrainInBounds._bounds.centre: unknown field of Bounds (did you "
            "mean 'center'?)",
            "Data: scenes/Case.json: Bad: AnimatorParameterController._parameters[0]._type: 'Double' is "
            "not a ParameterType (one of Bool, Float, Int)",
            "Data: scenes/Case.json: Bad: CharacterView._blendShapeCurve: expects a list of Keyframe "
            "objects, not an object"}));
}

}  // namespace
