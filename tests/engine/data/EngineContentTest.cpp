// A scene written only in data with the engine modules' registered types: UI, camera, animation.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Outline.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraRegistration.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"

#include "tests/support/BuildScene.h"
#include "tests/support/TestEngine.h"

namespace {

class EngineContentTest : public ::testing::Test {
protected:
    // LoadAll comes last because it works with the types registered and the content root set
    // before it.
    EngineContentTest() {
        TypeRegistry& registry = engine.Module<TypeRegistry>();
        registry.Use(&RegisterRenderTypes);
        registry.Use(&RegisterPhysicsTypes);
        registry.Use(&RegisterAnimationTypes);
        registry.Use(&RegisterCameraTypes);
        registry.Use(&RegisterUiTypes);
        engine.Module<Resources>().SetContentRoot(PACTUM_FIXTURES_DIR "/data/engine");
        AssetLoader::LoadAll(engine);
    }

    TestEngine engine;
};

TEST_F(EngineContentTest, AButtonFromDataOpensAnAnimatedDoorThatTheCamerasFollow) {
    Scene& scene = BuildSceneFile(engine, "Stage");
    // Comparing with an empty list, and not just asking whether there are errors, prints the
    // unexpected messages when this fails. It stops the test here, since the lookups below use
    // their results without checking for null.
    ASSERT_EQ(engine.Errors(), std::vector<std::string>{});

    auto* camera = scene.Find("Main Camera")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 35.0f);
    // The data names its layers; GetMask turns the same names into bits, so the check does not
    // depend on the numbers those layers have.
    EXPECT_EQ(camera->cullingMask(), LayerMask::GetMask({"Default", "UI"}));
    // 16 is 1 << 4, a mask with bit 4 alone set.
    EXPECT_EQ(scene.Find("Main Camera")->GetComponent<PhysicsRaycaster>()->eventMask(), 16u);
    const Texture* portrait = scene.Find("Canvas/Portrait")->GetComponent<RawImage>()->texture();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->width(), 256);
    EXPECT_EQ(portrait->height(), 512);
    ASSERT_NE(scene.Find("Canvas")->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(scene.Find("Canvas/Open")->GetComponent<Image>()->color(), *Color::FromHex("#FFCC00"));
    auto* title = scene.Find("Canvas/Title")->GetComponent<Text>();
    // The text before the tap. It is checked again as "Come in" afterwards, so the change can be
    // put down to the button.
    EXPECT_EQ(title->text(), "Knock knock");

    // The animator's definition went through SetDefinition: the default state plays, parameters
    // hold their defaults.
    GameObject& door = *scene.Find("Door");
    auto* animator = door.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->speed, 2.0f);
    ASSERT_EQ(animator->layerCount(), 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    EXPECT_FLOAT_EQ(animator->GetFloat("weight"), 0.25f);
    auto* shots = scene.Find("Shots")->GetComponent<StateDrivenCamera>();
    // The camera follows the animator's state: with the door Closed the Wide shot is live, and the
    // end of the test expects Close once the state is Open.
    EXPECT_EQ(shots->LiveChild(), scene.Find("Shots/Wide")->GetComponent<VirtualCamera>());
    EXPECT_EQ(shots->customBlendCurve().keys().size(), 2u);
    EXPECT_EQ(shots->customBlendCurve().keys()[1].value, 1.0f);

    auto* animation = door.GetComponent<Animation>();
    EXPECT_EQ(animation->GetClipCount(), 2);
    EXPECT_EQ(animation->clip(), "Swing");
    ASSERT_NE(animation->GetClip("Idle"), nullptr);
    EXPECT_FLOAT_EQ(animation->GetClip("Idle")->length, 3.0f);
    auto* skin = door.GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(skin->blendShapeCount(), 3);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(1), 40.0f);
    auto* particles = door.GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(particles->startLifetime.constant, 1.5f);
    EXPECT_FALSE(particles->isPlaying());
    auto* outline = door.GetComponent<Outline>();
    EXPECT_FLOAT_EQ(outline->outlineWidth, 4.0f);
    // Starts disabled so that the tap has something to switch on.
    EXPECT_FALSE(outline->enabled());

    // A tap on the button (centred, 100 x 100 canvas units) runs its three calls from data.
    InputModule& input = engine.Module<InputModule>();
    // Both phases are queued at the same point before a frame runs, so the press and the release
    // land on the same button without a drag between them.
    input.QueueTouch(0, TouchPhase::Began, {540, 960});
    input.QueueTouch(0, TouchPhase::Ended, {540, 960});
    engine.StepFrames(2);
    // Checked before the effects, so that a call from data that could not be made is reported by
    // its own message and not just by a wrong text or state.
    ASSERT_EQ(engine.Errors(), std::vector<std::string>{});
    EXPECT_EQ(title->text(), "Come in");
    EXPECT_TRUE(outline->enabled());
    // By now the animator has already left Closed, while the frames run so far are too few to
    // finish Opening.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
    // Opening lasts 0.5 s at speed 2, then leads to Open, which the close shot follows.
    engine.StepFrames(20);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    // No further input was given: the animator moves on to Open by itself, and the change of state
    // alone switches the live camera.
    EXPECT_EQ(shots->LiveChild(), scene.Find("Shots/Close")->GetComponent<VirtualCamera>());
}

// Each broken value gives one line with the path inside the value; the rest of the component loads.
TEST_F(EngineContentTest, ErrorsInsideEngineValuesNameTheirPath) {
    struct Case {
        const char* what;
        const char* text;
        // The full expected list, in order. An extra message fails the case just as a lacking one
        // does.
        std::vector<std::string> errors;
    };
    // The first case breaks two values of one definition, a state's length and a parameter's type,
    // and expects a line for each: loading goes on after the first error. The other two break the
    // camera's mask and keep the animator valid.
    const Case cases[] = {
        {"animator definition",
         R"({"objects": [{"name": "Door", "components": [{"type": "Animator", "fields": {"_definition": {
             "layers": [{"name": "Base", "states": [{"name": "Closed"}, {"name": "Open", "length": "long"}]}],
             "parameters": [{"name": "open", "type": "Boolean"}]}}}]}]})",
         {"Data: scenes/Case.json: Door: Animator._definition.layers[0].states[1].length: expects a number, "
          "not "
          "the string \"long\"",
          "Data: scenes/Case.json: Door: Animator._definition.parameters[0].type: 'Boolean' is not a "
          "AnimatorParameterType (one of Float, Int, Bool, Trigger)"}},
        {"unknown layer",
         R"({"objects": [{"name": "Door", "components": [{"type": "Camera", "fields": {"_cullingMask": ["UI", "Watr"]}},
             {"type": "Animator", "fields": {"_definition": {"layers": [{"name": "Base", "states": [{"name": "Closed"},
             {"name": "Open"}]}], "parameters": [{"name": "open", "type": "Trigger"}]}}}]}]})",
         {"Data: scenes/Case.json: Door: Camera._cullingMask: no layer is named \"Watr\""}},
        {"mask out of range",
         R"({"objects": [{"name": "Door", "components": [{"type": "Camera", "fields": {"_cullingMask": -1}},
             {"type": "Animator", "fields": {"_definition": {"layers": [{"name": "Base", "states": [{"name": "Closed"},
             {"name": "Open"}]}], "parameters": [{"name": "open", "type": "Trigger"}]}}}]}]})",
         {"Data: scenes/Case.json: Door: Camera._cullingMask: the number -1 is not a layer mask (0 to "
          "4294967295)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the messages of the previous case, since the comparison below covers the whole log
        // of errors.
        engine.ClearLog();
        // The scene name gives the "scenes/Case.json" at the start of the expected messages, so
        // the two must change together.
        Scene& scene = BuildScene(engine, "Case", c.text);
        EXPECT_EQ(engine.Errors(), c.errors);
        GameObject& door = *scene.Find("Door");
        // The animator definition case has no Camera, so the mask check applies to the other two.
        if (auto* camera = door.GetComponent<Camera>()) {
            // In the unknown layer case "UI" is a valid name, yet the mask does not become UI
            // alone: one bad name refuses the whole list. The default has all 32 bits set, which
            // is 4294967295.
            EXPECT_EQ(camera->cullingMask(), 0xFFFFFFFFu);  // a refused mask keeps the default
        }
        auto* animator = door.GetComponent<Animator>();
        // In the first case this is the state whose length was refused. The state itself is still
        // added, as is the parameter "open" below, whose type was refused.
        EXPECT_TRUE(animator->HasState(0, "Open"));
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
        EXPECT_TRUE(animator->HasParameter("open"));
        // The next case builds a scene of the same name with another Door, so this one is removed
        // first.
        engine.UnloadScene(scene);
    }
}

}  // namespace
