/*
 * Checks that a scene described as JSON turns into working objects, and not just into stored
 * values. The fixture registers the component types and creates one sprite, since the data refers
 * to both by name; Load then builds the scene. Each test looks first at the engine's list of
 * errors, then at the fields the components ended up with, and finally lets the scene act: a tap
 * runs a button's call, and an animator's state picks a camera. Objects are found by path, with a
 * slash between parent and child.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRegistration.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"

#include "tests/support/BuildScene.h"
#include "tests/support/TestEngine.h"

namespace {

class ContentScene : public ::testing::Test {
protected:
    ContentScene() {
        // Has to happen before Load, because the data names its components by type and these calls
        // make the types known.
        TypeRegistry& registry = engine.Module<TypeRegistry>();
        registry.Use(&RegisterRenderTypes);
        registry.Use(&RegisterPhysicsTypes);
        registry.Use(&RegisterCameraTypes);
        registry.Use(&RegisterUiTypes);
        // The sprite that "_sprite": "Ring" in the data refers to. It is kept here so that the
        // test can compare the image's sprite with this very object.
        ring = &engine.Module<AssetDatabase>().Create<Sprite>("Ring");
    }
    Scene& Load(const std::string& text) { return BuildScene(engine, "Content", text); }

    TestEngine engine;
    Sprite* ring = nullptr;
};

}  // namespace

TEST_F(ContentScene, BuildsAUiAndAWorldFromData) {
    // References may point ahead: the shot looks at a crate that comes later in the list, so a
    // name cannot be resolved until the objects exist. Here the scaler is listed after the canvas,
    // unlike in the canvas test built from code, and the scale has to come out all the same.
    Scene& scene = Load(R"({"objects": [
        {"name": "EventSystem", "components": [{"type": "StandaloneInputModule"}]},
        {"name": "Camera", "position": [0, 1, -10], "tag": "MainCamera", "components": [
            {"type": "Camera", "fields": {"_fieldOfView": 40, "_clearFlags": "SolidColor", "_backgroundColor": "#102030"}},
            {"type": "CameraBrain"}]},
        {"name": "Shot", "components": [{"type": "VirtualCamera", "fields": {"_priority": 30, "_lookAt": "Crate"}}]},
        {"name": "Crate", "position": [0, 0, 5], "layer": 8, "components": [
            {"type": "MeshRenderer", "fields": {"_mesh": "Cube", "_color": "#FF0000"}},
            {"type": "BoxCollider", "fields": {"_size": [2, 2, 2], "_isTrigger": true}}]},
        {"name": "Canvas", "components": [
            {"type": "Canvas", "fields": {"_sortingOrder": 2}},
            {"type": "CanvasScaler", "fields": {"_uiScaleMode": "ScaleWithScreenSize",
                                                "_referenceResolution": [540, 960]}}],
         "children": [
            {"name": "Ring", "components": [
                {"type": "RectTransform", "fields": {"_anchorMin": [0, 1], "_anchorMax": [0, 1],
                                                      "_sizeDelta": [100, 50], "_anchoredPosition": [60, -40]}},
                {"type": "Image", "fields": {"_sprite": "Ring", "_type": "Filled", "_fillAmount": 3,
                                             "_raycastTarget": false}}]},
            {"name": "Score", "components": [{"type": "Text", "fields": {"_text": "3<size=70%>/5"}}]},
            {"name": "Play", "components": [
                {"type": "Image"},
                {"type": "Button", "fields": {"onClick": [
                    {"object": "Canvas/Score", "component": "Text", "method": "SetText", "argument": "go"}]}}]}]}]})");
    // Ends the test if loading reported anything, because the lines below use the objects they
    // find without checking for null.
    ASSERT_EQ(engine.Errors(), std::vector<std::string>{});

    auto* camera = scene.Find("Camera")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 40.0f);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::SolidColor);
    // The camera becomes the main one through its "MainCamera" tag.
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(scene.Find("Shot")->GetComponent<VirtualCamera>()->lookAt(), &scene.Find("Crate")->transform());
    // A colour written with six digits is fully opaque.
    EXPECT_EQ(scene.Find("Crate")->GetComponent<MeshRenderer>()->color(), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(scene.Find("Crate")->GetComponent<BoxCollider>()->isTrigger());

    // The canvas is 540 units wide at a scale of 2; the ring hangs 60 right and 40 down from its
    // upper left corner.
    auto& ringRect = static_cast<RectTransform&>(scene.Find("Canvas/Ring")->transform());
    EXPECT_EQ(ringRect.anchoredPosition(), glm::vec2(60, -40));
    // The pivot is in the middle of the 100 x 50 ring, so the lower left corner lies 50 left of it
    // and 25 below. In pixels that is 2 * 10 = 20 across and 1920 - 2 * 65 = 1790 up.
    EXPECT_EQ(ringRect.GetWorldCorners()[0], glm::vec3(2 * (60 - 50), 1920 - 2 * (40 + 25), 0));
    auto* image = scene.Find("Canvas/Ring")->GetComponent<Image>();
    EXPECT_EQ(image->sprite(), ring);
    // The data asks for 3; values from data are held to the range of 0 to 1 just like those set
    // from code.
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(scene.Find("Canvas/Score")->GetComponent<Text>()->plainText(), "3/5");

    // The button (centred, 100 x 100 canvas units) takes a tap and runs its call from data.
    InputModule& input = engine.Module<InputModule>();
    // The middle of the 1080 x 1920 screen. At a scale of 2 the button covers 200 x 200 pixels
    // around it.
    input.QueueTouch(0, TouchPhase::Began, {540, 960});
    input.QueueTouch(0, TouchPhase::Ended, {540, 960});
    engine.StepFrames(2);
    // The object, component, method and argument named in the data together make the call
    // SetText("go") on the score.
    EXPECT_EQ(scene.Find("Canvas/Score")->GetComponent<Text>()->text(), "go");
}

TEST_F(ContentScene, StateDrivenCameraTakesItsInstructionsAndBlendFromData) {
    // States and cameras are two lists matched by position: "idle" goes with Wide and "talk" with
    // Close. The second object has a state without a camera on purpose, to bring about the error
    // expected below.
    Scene& scene = Load(R"({"objects": [
        {"name": "Camera", "components": [{"type": "Camera"},
            {"type": "CameraBrain", "fields": {"_defaultBlendStyle": "Cut"}}]},
        {"name": "Shots", "components": [{"type": "StateDrivenCamera", "fields": {
            "_instructionStates": ["idle", "talk"], "_instructionCameras": ["Shots/Wide", "Shots/Close"],
            "_defaultBlendStyle": "Linear", "_defaultBlendTime": 0.5}}],
         "children": [
            {"name": "Wide", "position": [0, 0, -10], "components": [{"type": "VirtualCamera"}]},
            {"name": "Close", "position": [0, 0, -2], "components": [{"type": "VirtualCamera"}]}]},
        {"name": "Broken", "components": [{"type": "StateDrivenCamera", "fields": {
            "_instructionStates": ["idle"], "_instructionCameras": []}}]}]})");
    // The whole list is compared, so this also shows that the complete pair of lists and
    // everything else in the data loaded without a report.
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{
                                   "StateDrivenCamera: the lists of instruction states and cameras differ in "
                                   "length (1 and 0); the entries without a partner are ignored"});
    auto* shots = scene.Find("Shots")->GetComponent<StateDrivenCamera>();
    EXPECT_EQ(shots->instructionCount(), 2u);
    EXPECT_EQ(shots->DefaultBlend().style, CameraBlendStyle::Linear);
    EXPECT_FLOAT_EQ(shots->DefaultBlend().time, 0.5f);
    // The brain and the state-driven camera each keep a default blend of their own, and neither
    // overrides the other.
    EXPECT_EQ(scene.Find("Camera")->GetComponent<CameraBrain>()->DefaultBlend().style, CameraBlendStyle::Cut);

    AnimatorDefinition states;
    // The state names have to match those in the data, as they are what links a state to its
    // camera.
    states.layers = {{"Base", {{"idle", 1.0f, true}, {"talk", 1.0f, true}}, {}}};
    Animator& animator = scene.Find("Shots")->AddComponent<Animator>(states);
    shots->SetAnimatedTarget(&animator);
    // Starts with "talk", the second entry, so that a camera chosen merely for being first in the
    // list would not pass.
    animator.Play("talk");
    // No frame is stepped after Play: the live child follows the animator's state at once,
    // whatever the blend time of half a second.
    EXPECT_EQ(shots->LiveChild(), scene.Find("Shots/Close")->GetComponent<VirtualCamera>());
    animator.Play("idle");
    EXPECT_EQ(shots->LiveChild(), scene.Find("Shots/Wide")->GetComponent<VirtualCamera>());
}
