/*
 * Builds a two-layer animator from plain data and checks how it moves between states, by direct
 * Play calls, by a trigger and by a state running out. Each test gets a new animator from the
 * fixture, and the engine's warning list shows whether a request was accepted. Layers run
 * independently: a state played on one leaves the other where it was.
 */
#include "engine/animation/Animator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace {

// The base layer goes from Idle to Open on the trigger, and from Open to Opened with an empty
// trigger name, which means at the end of the state. The second layer has no transitions, so its
// state changes only through Play. The first state listed is the one a layer starts in.
AnimatorDefinition PortalDefinition() {
    AnimatorDefinition definition;
    definition.layers.push_back({"Base",
                                 {{"Idle", 1.0f, true}, {"Open", 0.5f, false}, {"Opened", 2.0f, true}},
                                 {{"Idle", "Open", "OpenPortal"}, {"Open", "Opened", ""}}});
    definition.layers.push_back({"Faces", {{"FaceNeutral", 1.0f, true}, {"FaceAngry", 0.75f, false}}, {}});
    definition.parameters = {{"OpenPortal", AnimatorDefinition::ParameterType::Trigger},
                             {"Speed", AnimatorDefinition::ParameterType::Float, 1.5f},
                             {"Walking", AnimatorDefinition::ParameterType::Bool},
                             {"Mood", AnimatorDefinition::ParameterType::Int}};
    return definition;
}

class AnimatorTest : public ::testing::Test {
protected:
    TestEngine engine;
    Animator& animator = engine.Create("Portal").AddComponent<Animator>(PortalDefinition());
};

TEST_F(AnimatorTest, PlaysStatesPerLayerAndReportsTheirTime) {
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator.Play("FaceAngry", 1);
    engine.StepFrames(15);  // a quarter second
    const AnimatorStateInfo face = animator.GetCurrentAnimatorStateInfo(1);
    EXPECT_TRUE(face.IsName("FaceAngry"));
    EXPECT_FLOAT_EQ(face.length, 0.75f);
    // A quarter second of a 0.75 s state is one third; normalized time is a fraction of the
    // state's length, not seconds.
    EXPECT_NEAR(face.normalizedTime, 1.0f / 3.0f, 1e-4f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    animator.Play("FaceNeutral");  // any layer: found on layer 1
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("FaceNeutral"));
    EXPECT_TRUE(engine.Warnings().empty());
}

TEST_F(AnimatorTest, TriggerAndEndOfStateTransitionsFollowTheData) {
    engine.StepFrames(3);
    animator.SetTrigger("OpenPortal");
    // No frame is stepped after SetTrigger: the transition is taken inside the call itself.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_FALSE(animator.IsTriggerSet("OpenPortal"));  // used by the transition
    engine.StepFrames(30);                              // the half-second state ends
    const AnimatorStateInfo opened = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(opened.IsName("Opened"));
    // Opened lasts 2 s, so 0.05 allows less than 0.1 s in the new state, which shows that its time
    // does not go on from Open's.
    EXPECT_LT(opened.normalizedTime, 0.05f);

    animator.SetTrigger("OpenPortal");  // no transition from Opened: the trigger waits
    EXPECT_TRUE(animator.IsTriggerSet("OpenPortal"));
    // A waiting trigger stays set until a transition uses it or it is reset, so a stale one could
    // fire later.
    animator.ResetTrigger("OpenPortal");
    EXPECT_FALSE(animator.IsTriggerSet("OpenPortal"));
}

TEST_F(AnimatorTest, ParametersKeepTheirValuesAndTypes) {
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
    animator.SetFloat("Speed", 2.0f);
    animator.SetBool("Walking", true);
    animator.SetInteger("Mood", -3);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.0f);
    EXPECT_TRUE(animator.GetBool("Walking"));
    EXPECT_EQ(animator.GetInteger("Mood"), -3);
    EXPECT_TRUE(engine.Warnings().empty());
}

// Each of the four calls adds one warning, in call order. A parameter of another type is refused,
// not converted, so Speed keeps its 1.5.
TEST_F(AnimatorTest, MissingStatesAndParametersWarnAndChangeNothing) {
    animator.Play("FaceHappy", 1);
    animator.Play("Nowhere");
    animator.SetTrigger("Jump");
    animator.SetBool("Speed", true);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("FaceNeutral"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(engine.Warnings(), (std::vector<std::string>{
                                     "Animator: the state \"FaceHappy\" does not exist on layer 1 of Portal",
                                     "Animator: the state \"Nowhere\" does not exist on any layer of Portal",
                                     "Animator: the parameter \"Jump\" does not exist on Portal",
                                     "Animator: the parameter \"Speed\" of Portal is a float, not a bool"}));
}

}  // namespace
