/*
 * Checks a character view, the controller that swaps it for a copy of a prefab, and the component
 * that animates its evilness from a variable. BuildView makes the same small view for the
 * template, the stage and a second scene. The tests act mostly through the controller and then
 * look at blend shape weights, the outline and the order of siblings. Destroyed objects stay in
 * the hierarchy until a frame has passed, so several tests step one frame before they look again.
 */
#include "game/world/CharacterView.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/Outline.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeRegistry.h"

#include "game/variables/FloatVariable.h"
#include "game/world/CharacterViewController.h"
#include "game/world/UpdateCharacterBlendshapes.h"
#include "game/world/WorldRegistration.h"

#include "tests/support/TestEngine.h"

namespace {

// Builds a character view: a root with an animator, an outline and the view, and two children
// with one blend shape each. The curve maps evilness e to the weight 80 e (40 at 0.5).
CharacterView& BuildView(Scene& scene, const std::string& name, GameObject* parent = nullptr) {
    GameObject& root = scene.CreateGameObject(name, parent);
    auto& view = root.AddComponent<CharacterView>();
    view._animator = root.AddComponent<Animator>();
    view._outline = root.AddComponent<Outline>();
    // The argument gives the mesh one blend shape, which is the index 0 that the tests read.
    view._hornRenderer = scene.CreateGameObject("Horns", &root).AddComponent<SkinnedMeshRenderer>(1);
    view._tailRenderer = scene.CreateGameObject("Tail", &root).AddComponent<SkinnedMeshRenderer>(1);
    // A straight line from (0, 0) to (1, 80); beyond its ends the curve keeps the end values.
    view._blendShapeCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 80.0f);
    return view;
}

class CharacterViewTest : public ::testing::Test {
protected:
    CharacterViewTest() {
        // Copies re-point the handles the registry knows, as in the game.
        engine.Module<TypeRegistry>().Use(&RegisterWorldTypes);
        // The template: evilness 0.25 with its shapes at 20, outline off.
        CharacterView& view = BuildView(demon.templateScene(), "Demon");
        // 0.25 x 80 = 20. This look differs from what the tests give the placed view, so a swap
        // shows whose values were kept.
        view.SetEvilness(0.25f);
        view.SetOutlineEnabled(false);
        demon.SetRoot(&view.gameObject());

        // The stage: Left, the placed view, Right; the controller sits beside them.
        GameObject& stage = engine.Create("Stage");
        engine.Create("Left", &stage);
        placed = BuildView(engine.scene(), "Placed", &stage);
        engine.Create("Right", &stage);
        controller = engine.Create("Controller").AddComponent<CharacterViewController>();
        controller->_currentInstance = placed;
    }

    // Names in sibling order, read anew on each call. Objects destroyed in the current frame are
    // still listed.
    std::vector<std::string> StageChildren() {
        std::vector<std::string> names;
        Transform& stage = engine.scene().Find("Stage")->transform();
        for (int i = 0; i < stage.childCount(); ++i) {
            names.push_back(stage.GetChild(i).gameObject().Name());
        }
        return names;
    }

    TestEngine engine;
    // Needs the engine to build its template scene, so it is declared after it.
    Prefab demon{"Demon", engine};
    // A handle turns false once its object is destroyed, which lets the tests ask whether the old
    // view is gone without touching freed memory.
    Handle<CharacterView> placed;
    Handle<CharacterViewController> controller;
};

TEST_F(CharacterViewTest, EvilnessWeightsBothShapesByTheCurveAndReadsBackUnclamped) {
    const struct {
        float evilness;
        float weight;
    } rows[] = {{0.5f, 40.0f}, {0.0f, 0.0f}, {1.7f, 80.0f}, {-1.0f, 0.0f}};
    // 0.5 gives 40 on the line, while 1.7 and -1 lie beyond the ends and weigh as 80 and 0. The
    // evilness itself reads back as it was set: only the weight is limited.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.evilness);
        placed->SetEvilness(row.evilness);
        EXPECT_FLOAT_EQ(placed->HornRenderer()->GetBlendShapeWeight(0), row.weight);
        EXPECT_FLOAT_EQ(placed->TailRenderer()->GetBlendShapeWeight(0), row.weight);
        EXPECT_FLOAT_EQ(placed->Evilness(), row.evilness);
        EXPECT_FLOAT_EQ(controller->Evilness(), row.evilness);
    }
}

TEST_F(CharacterViewTest, ANonFiniteEvilnessWeighsAsTheCurvesNearestEnd) {
    const struct {
        float evilness;
        float weight;
    } rows[] = {{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                {std::numeric_limits<float>::infinity(), 80.0f},
                {-std::numeric_limits<float>::infinity(), 0.0f}};
    // Evilness is not read back here, since NaN never compares equal, not even to itself. NaN
    // takes the weight of the lower end.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.evilness);
        placed->SetEvilness(row.evilness);
        EXPECT_FLOAT_EQ(placed->HornRenderer()->GetBlendShapeWeight(0), row.weight);
        EXPECT_FLOAT_EQ(placed->TailRenderer()->GetBlendShapeWeight(0), row.weight);
    }
}

TEST_F(CharacterViewTest, OutlineEnabledSwitchesTheOutlineOfTheCurrentInstance) {
    controller->SetOutlineEnabled(false);
    EXPECT_FALSE(placed->gameObject().GetComponent<Outline>()->enabled());
    controller->SetOutlineEnabled(true);
    EXPECT_TRUE(placed->gameObject().GetComponent<Outline>()->enabled());
}

TEST_F(CharacterViewTest, ASwappedViewTakesTheOldOnesPlaceAndKeepsItsTemplatesLook) {
    // Makes the old view differ from the template in both respects, 1 against 0.25 and outline on
    // against off, so anything carried over to the new view would show.
    controller->SetEvilness(1.0f);
    controller->SetOutlineEnabled(true);
    const Handle<Animator> oldAnimator = controller->Animator();
    controller->SetCharacterViewPrefab(&demon);

    CharacterView* shown = controller->CurrentInstance();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, placed.Get());
    EXPECT_EQ(controller->Animator(), shown->gameObject().GetComponent<Animator>());
    // The new copy takes index 1 at once and pushes the old view to index 2, where it stays until
    // the frame ends.
    EXPECT_EQ(StageChildren(), (std::vector<std::string>{"Left", "Demon(Clone)", "Placed", "Right"}));
    engine.StepFrames(1);
    EXPECT_FALSE(placed);
    EXPECT_FALSE(oldAnimator);
    EXPECT_EQ(StageChildren(), (std::vector<std::string>{"Left", "Demon(Clone)", "Right"}));

    // The copy's own parts, with the template's evilness and outline.
    EXPECT_TRUE(shown->HornRenderer()->transform().IsChildOf(shown->transform()));
    EXPECT_FLOAT_EQ(controller->Evilness(), 0.25f);
    EXPECT_FLOAT_EQ(shown->TailRenderer()->GetBlendShapeWeight(0), 20.0f);
    EXPECT_FALSE(shown->gameObject().GetComponent<Outline>()->enabled());
    controller->SetEvilness(0.5f);
    EXPECT_FLOAT_EQ(shown->HornRenderer()->GetBlendShapeWeight(0), 40.0f);
    // The change went to the copy alone. If it reached the template, later copies would start with
    // 0.5.
    EXPECT_FLOAT_EQ(demon.root()->GetComponent<CharacterView>()->Evilness(), 0.25f);
}

TEST_F(CharacterViewTest, TwoSwapsInOneFrameLeaveTheLastInThePlace) {
    controller->SetCharacterViewPrefab(&demon);
    // The second swap replaces the copy made by the first, while the original view is still
    // waiting to be removed. The place must be taken from the current instance, or the last copy
    // could end up beside Right.
    controller->SetCharacterViewPrefab(&demon);
    engine.StepFrames(1);
    EXPECT_EQ(StageChildren(), (std::vector<std::string>{"Left", "Demon(Clone)", "Right"}));
    EXPECT_EQ(controller->CurrentInstance()->transform().GetSiblingIndex(), 1);
}

TEST_F(CharacterViewTest, AViewAtTheSceneRootIsReplacedAtTheRootOfItsScene) {
    Scene& closeUp = engine.CreateScene("CloseUp");
    closeUp.CreateGameObject("Light");
    CharacterView& view = BuildView(closeUp, "CloseUpView");
    closeUp.CreateGameObject("Backdrop");
    // This view has no parent, so its place is its index among the roots of its scene: Light is 0,
    // the view 1, Backdrop 2.
    controller->_currentInstance = view;
    controller->SetCharacterViewPrefab(&demon);
    engine.StepFrames(1);
    ASSERT_NE(controller->CurrentInstance(), nullptr);
    // The controller lives in another scene. The copy must follow the view it replaces and not the
    // controller.
    EXPECT_EQ(&controller->CurrentInstance()->gameObject().scene(), &closeUp);
    EXPECT_EQ(controller->CurrentInstance()->transform().GetSiblingIndex(), 1);
}

TEST_F(CharacterViewTest, WithoutACurrentInstanceTheViewGoesUnderTheGivenParent) {
    engine.Destroy(placed->gameObject());
    // The destruction takes effect with the frame; from then on the controller's handle is empty.
    engine.StepFrames(1);
    EXPECT_EQ(controller->Animator(), nullptr);
    controller->SetEvilness(0.5f);  // nothing to act on, and nothing fails
    controller->_parent = engine.scene().Find("Stage")->transform();
    controller->SetCharacterViewPrefab(&demon);
    // There is no old view whose index could be taken over, so the copy goes last under the
    // parent.
    EXPECT_EQ(StageChildren(), (std::vector<std::string>{"Left", "Right", "Demon(Clone)"}));
}

TEST_F(CharacterViewTest, ATemplateWithoutAViewIsReportedAndTheCurrentViewStays) {
    Prefab empty("Rock", engine);
    empty.SetRoot(&empty.templateScene().CreateGameObject("Rock"));
    controller->SetCharacterViewPrefab(&empty);
    // A null prefab is ignored without a message, so the list below holds only the error about
    // Rock.
    controller->SetCharacterViewPrefab(nullptr);
    engine.StepFrames(1);
    EXPECT_EQ(engine.Errors(),
              std::vector<std::string>{"CharacterViewController: the prefab Rock has no "
                                       "CharacterView on its root, so Controller keeps its view"});
    EXPECT_TRUE(placed);
    EXPECT_EQ(controller->CurrentInstance(), placed.Get());
}

TEST_F(CharacterViewTest, BlendshapesAnimateToTheClampedValueAndRestartFromWhereTheyStand) {
    auto& evilness = engine.Module<AssetDatabase>().Create<FloatVariable>("Evilness");
    GameObject& object = engine.Create("Blendshapes");
    // Kept inactive while the fields are set, so that enabling finds the variable and the
    // controller already in place.
    object.SetActive(false);
    auto& blendshapes = object.AddComponent<UpdateCharacterBlendshapes>();
    blendshapes._reference._variable = &evilness;
    blendshapes._characterViewController = controller;
    object.SetActive(true);  // the initial call tweens to the current 0: already there

    evilness.SetValue(1.7f);
    // The target is 1.7 clamped to 1. The first frame only has to show that the value has left 0;
    // the next 44 complete the 0.75 s.
    engine.StepFrames(1);
    EXPECT_GT(placed->Evilness(), 0.0f);
    engine.StepFrames(44);  // 45 frames of 1/60 s = 0.75 s
    EXPECT_FLOAT_EQ(placed->Evilness(), 1.0f);
    EXPECT_FLOAT_EQ(placed->HornRenderer()->GetBlendShapeWeight(0), 80.0f);

    evilness.SetValue(0.2f);
    // A quarter of a second, a third of the way through, leaves the value strictly between 1 and
    // 0.2.
    engine.StepFrames(15);
    const float between = placed->Evilness();
    EXPECT_LT(between, 1.0f);
    EXPECT_GT(between, 0.2f);
    evilness.SetValue(-3.0f);  // clamped to 0, from where the evilness stands now
    engine.StepFrames(1);
    EXPECT_LT(placed->Evilness(), between);
    // One frame may move it only a little. Jumping straight to 0 would drop it by more than 0.2,
    // and starting again from 1 would lift it above `between`.
    EXPECT_GT(placed->Evilness(), between - 0.1f);
    engine.StepFrames(45);  // a frame more than 0.75 s, as frame times do not add up exactly
    EXPECT_FLOAT_EQ(placed->Evilness(), 0.0f);
}

}  // namespace
