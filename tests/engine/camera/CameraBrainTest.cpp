/*
 * Tests how a camera brain picks a virtual camera and moves the real camera to it, by cut or by
 * timed blend. Tests change priorities, active flags or animator states, step frames, and read the
 * result from the brain's transform. A change shows only after a step, and the frame that notices
 * it starts the blend at weight 0, so a blend of n frames needs n + 1 steps. The state-driven
 * camera makes the same kind of choice among its own children and competes as one camera.
 */
#include "engine/camera/CameraBrain.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"

#include "tests/support/TestEngine.h"

namespace {

// Three looping states without transitions: the state changes only when a test calls Play, so the
// shot never switches by itself.
AnimatorDefinition ShotStates() {
    AnimatorDefinition definition;
    definition.layers = {{"Base", {{"idle", 1.0f, true}, {"talk", 1.0f, true}, {"unknown", 1.0f, true}}, {}}};
    return definition;
}

// Holds one camera with its brain on the same object. The default is a linear one-second blend,
// which makes positions easy to work out: after n frames past the switch the weight is n/60.
class BrainScene : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& cameraObject = engine.Create("Main Camera");
        camera = &cameraObject.AddComponent<Camera>();
        brain = &cameraObject.AddComponent<CameraBrain>();
        brain->SetDefaultBlend(CameraBlendStyle::Linear, 1.0f);
    }
    // Adds a virtual camera that differs from others by position and priority. With a parent it
    // belongs to that group and does not compete at the top level.
    VirtualCamera& AddShot(const std::string& name, glm::vec3 position, int priority,
                           GameObject* parent = nullptr) {
        GameObject& object = engine.Create(name, parent);
        object.transform().SetPosition(position);
        VirtualCamera& shot = object.AddComponent<VirtualCamera>();
        shot.SetPriority(priority);
        return shot;
    }
    float CameraX() const { return camera->transform().position().x; }

    TestEngine engine;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

}  // namespace

TEST_F(BrainScene, ShowsTheHighestPriorityLiveCameraAndTheLatestOnTies) {
    VirtualCamera& low = AddShot("Low", {1, 0, 0}, 10);
    VirtualCamera& high = AddShot("High", {2, 0, 0}, 20);
    engine.StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
    EXPECT_FALSE(brain->IsBlending());  // the first shot is cut to
    EXPECT_FLOAT_EQ(CameraX(), 2.0f);

    // With cuts, each later switch shows in the camera's position after a single step.
    brain->SetDefaultBlend(CameraBlendStyle::Cut, 0.0f);
    // Raising a priority does not renew the time at which a camera became live, so High, added
    // later, still wins the tie.
    low.SetPriority(20);  // a tie: the one live for longer loses... unless it became live later
    engine.StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
    low.gameObject().SetActive(false);
    low.gameObject().SetActive(true);  // live again, later than High
    engine.StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &low);
    EXPECT_FLOAT_EQ(CameraX(), 1.0f);

    // Disabling the component takes a camera out of the choice just as deactivating its object
    // does below.
    low.SetEnabled(false);
    engine.StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
    high.gameObject().SetActive(false);
    engine.StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_FLOAT_EQ(CameraX(), 2.0f);  // no live camera: stays where it was
}

TEST_F(BrainScene, BlendsForTheBlendsDurationAlongItsCurve) {
    AddShot("From", {0, 0, 0}, 10);
    VirtualCamera& to = AddShot("To", {10, 0, 0}, 5);
    to.SetFieldOfView(30.0f);
    engine.StepFrames(1);
    to.SetPriority(50);
    engine.StepFrames(1);  // the switch: the blend's first frame still shows the old shot
    EXPECT_EQ(brain->ActiveVirtualCamera(), &to);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
    engine.StepFrames(30);  // half of one second, linear
    EXPECT_NEAR(CameraX(), 5.0f, 1e-3f);
    // The field of view blends with the same weight as the position: halfway between 60 and 30 is
    // 45.
    EXPECT_NEAR(camera->fieldOfView(), 45.0f, 1e-3f);
    // This makes 59 of the 60 blend frames, so the blend must still run; the two steps after it
    // pass the end.
    engine.StepFrames(29);
    EXPECT_TRUE(brain->IsBlending());
    engine.StepFrames(2);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(CameraX(), 10.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 30.0f);
}

TEST_F(BrainScene, CustomBlendFollowsTheCurveKeptAcrossStyleChanges) {
    AddShot("From", {0, 0, 0}, 10);
    VirtualCamera& to = AddShot("To", {8, 0, 0}, 5);
    brain->SetCustomBlendCurve(AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));  // there by half time
    // Setting the style after the curve must not discard the curve.
    brain->SetDefaultBlend(CameraBlendStyle::Custom, 1.0f);
    engine.StepFrames(1);
    to.SetPriority(50);
    // One step for the switch, then 15 frames: at 0.25 s the curve gives 0.5, and half of 8 is 4.
    engine.StepFrames(1 + 15);  // a quarter of the time: half way along the curve
    EXPECT_NEAR(CameraX(), 4.0f, 1e-3f);
    engine.StepFrames(15);
    EXPECT_NEAR(CameraX(), 8.0f, 1e-3f);
    EXPECT_TRUE(brain->IsBlending());  // the blend still lasts its full time
}

TEST_F(BrainScene, InterruptedBlendContinuesFromWhereTheViewWas) {
    VirtualCamera& a = AddShot("A", {0, 0, 0}, 10);
    VirtualCamera& b = AddShot("B", {10, 0, 0}, 5);
    engine.StepFrames(1);
    b.SetPriority(50);
    // The switch frame and 30 more bring the blend to weight 0.5, near x = 5.
    engine.StepFrames(31);  // halfway to B
    const float halfway = CameraX();
    a.SetPriority(100);  // back to A
    engine.StepFrames(1);
    // The new blend starts from the view as it stood, not from B's own position; starting from B
    // would jump the camera to x = 10.
    EXPECT_FLOAT_EQ(CameraX(), halfway);
    engine.StepFrames(30);
    // The return takes the full second again: half of it covers half the remaining way, from about
    // 5 to about 2.5.
    EXPECT_NEAR(CameraX(), halfway * 0.5f, 1e-2f);
}

TEST(CameraBlend, EachStyleFollowsItsCurve) {
    struct Row {
        CameraBlendStyle style;
        float atQuarter;
    };
    // At t = 0.25 the ease-in styles give t squared and t cubed, 0.0625 and 0.015625. The ease-out
    // styles mirror them: 1 - 0.75 squared = 0.4375 and 1 - 0.75 cubed = 0.578125.
    const Row rows[] = {
        {CameraBlendStyle::Cut, 1.0f},         {CameraBlendStyle::EaseInOut, 0.15625f},
        {CameraBlendStyle::EaseIn, 0.0625f},   {CameraBlendStyle::EaseOut, 0.4375f},
        {CameraBlendStyle::HardIn, 0.015625f}, {CameraBlendStyle::HardOut, 0.578125f},
        {CameraBlendStyle::Linear, 0.25f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.style));
        const CameraBlendDefinition blend{row.style, 1.0f};
        EXPECT_FLOAT_EQ(blend.Weight(0.25f), row.atQuarter);
        EXPECT_FLOAT_EQ(blend.Weight(1.0f), 1.0f);
        // A cut has full weight from the start, so the zero at time 0 holds for the other styles
        // only.
        if (row.style != CameraBlendStyle::Cut) {
            EXPECT_FLOAT_EQ(blend.Weight(0.0f), 0.0f);
        }
    }
    // A custom curve that reaches full weight halfway and holds it.
    const CameraBlendDefinition custom{CameraBlendStyle::Custom, 1.0f,
                                       AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f)};
    EXPECT_FLOAT_EQ(custom.Weight(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(custom.Weight(0.75f), 1.0f);
    const CameraBlendDefinition overshoot{CameraBlendStyle::Custom, 1.0f,
                                          AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f)};
    // The curve itself reaches 1.5 here. Without the clamp the camera would be carried past its
    // target.
    EXPECT_FLOAT_EQ(overshoot.Weight(0.75f), 1.0f);                                                 // clamped
    // A custom style without a curve falls back to linear weights.
    EXPECT_FLOAT_EQ((CameraBlendDefinition{CameraBlendStyle::Custom, 1.0f}.Weight(0.25f)), 0.25f);  // no keys
    // A zero duration makes a cut even of a blend whose style is not Cut.
    EXPECT_TRUE((CameraBlendDefinition{CameraBlendStyle::Linear, 0.0f}.IsCut()));
}

// Follows the animator through its states: mapped ones select their instruction's child, by cut
// and then by blend, and an unmapped one falls back to priority.
TEST_F(BrainScene, StateDrivenCameraShowsTheChildOfTheAnimatorsState) {
    GameObject& animatorObject = engine.Create("Animator");
    Animator& animator = animatorObject.AddComponent<Animator>(ShotStates());
    GameObject& group = engine.Create("Shots");
    StateDrivenCamera& driven = group.AddComponent<StateDrivenCamera>();
    driven.SetAnimatedTarget(&animator);
    driven.SetDefaultBlend(CameraBlendStyle::Cut, 0.0f);
    VirtualCamera& idle = AddShot("Idle", {1, 0, 0}, 10, &group);
    VirtualCamera& talk = AddShot("Talk", {2, 0, 0}, 0, &group);
    AddShot("Elsewhere", {9, 0, 0}, 5);  // top level, lower than the group
    driven.AddInstruction("idle", idle);
    driven.AddInstruction("talk", talk);

    engine.StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &driven);  // children never compete at the top
    EXPECT_EQ(driven.activeChild(), &idle);
    EXPECT_FLOAT_EQ(CameraX(), 1.0f);

    animator.Play("talk");
    engine.StepFrames(1);
    EXPECT_EQ(driven.activeChild(), &talk);
    EXPECT_FLOAT_EQ(CameraX(), 2.0f);

    driven.SetDefaultBlend(CameraBlendStyle::EaseInOut, 1.5f);
    animator.Play("idle");
    engine.StepFrames(1);
    EXPECT_TRUE(driven.IsBlending());
    engine.StepFrames(45);  // half of 1.5 s: ease-in-out is symmetric
    // Talk is at x = 2 and Idle at x = 1, so the middle of the blend is 1.5.
    EXPECT_NEAR(CameraX(), 1.5f, 1e-3f);
    // 45 + 46 = 91 frames, one past the 90 that 1.5 s takes.
    engine.StepFrames(46);
    EXPECT_FALSE(driven.IsBlending());
    EXPECT_FLOAT_EQ(CameraX(), 1.0f);

    animator.Play("unknown");  // no instruction: the highest-priority live child
    engine.StepFrames(1);
    // Idle has priority 10 against Talk's 0.
    EXPECT_EQ(driven.LiveChild(), &idle);
}

TEST_F(BrainScene, BlendFinishedIsRaisedWhenABlendReachesItsEndOnly) {
    VirtualCamera& a = AddShot("A", {0, 0, 0}, 10);
    VirtualCamera& b = AddShot("B", {10, 0, 0}, 5);
    std::vector<std::int64_t> finished;
    // The handler stores frame numbers rather than a flag, so the test can tell which blend ended
    // and exactly when.
    brain->EventBlendFinished += [&finished] {
        finished.push_back(Time::frameCount());
    };
    engine.StepFrames(1);  // the first shot is a cut
    b.SetPriority(20);
    engine.StepFrames(30);  // frames 2 to 31 of a one-second blend
    a.SetPriority(30);      // interrupted halfway: that blend never finishes
    // Left alone, the first blend would have ended in frame 62. These steps run through frame 91,
    // so an empty list shows that interrupting it dropped its event.
    engine.StepFrames(60);
    EXPECT_TRUE(finished.empty());
    engine.StepFrames(1);
    EXPECT_EQ(finished, std::vector<std::int64_t>{32 + 60});  // the second blend began in frame 32
    brain->SetDefaultBlend(CameraBlendStyle::Cut, 0.0f);
    b.SetPriority(40);
    engine.StepFrames(5);
    EXPECT_EQ(finished.size(), 1u) << "a cut is no blend";
}

// A brain on unscaled time blends through a pause; one on game time waits for the game.
TEST_F(BrainScene, BlendRunsOnTheBrainsTimeBase) {
    // The second brain has no Camera component; its blend is read from its own object's transform.
    // Both brains watch the same virtual cameras.
    GameObject& pauseCamera = engine.Create("Pause Camera");
    CameraBrain& unscaled = pauseCamera.AddComponent<CameraBrain>();
    unscaled.SetIgnoreTimeScale(true);
    for (CameraBrain* each : {brain, &unscaled}) {
        each->SetDefaultBlend(CameraBlendStyle::Linear, 0.5f);
    }
    AddShot("From", {0, 0, 0}, 10);
    VirtualCamera& to = AddShot("To", {10, 0, 0}, 5);
    engine.StepFrames(1);
    // The scale goes to zero before the priority changes, so both brains notice the switch while
    // paused, but game time adds nothing to the first one's blend.
    Time::SetTimeScale(0.0f);
    to.SetPriority(20);
    engine.StepFrames(31);  // the blend's first frame, then half a second
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
    EXPECT_FALSE(unscaled.IsBlending());
    EXPECT_EQ(pauseCamera.transform().position(), glm::vec3(10, 0, 0));
}
