/*
 * Plays camera_state commands in a dialogue script, counts the frames each one holds the script
 * back, and checks the shot, the blend settings and the warnings it leaves. The fixture hands the
 * dialogue's runner to a CameraController through a variable, and the controller sets the default
 * blend of a two-shot group and plays a state on its animator. The group then picks the camera
 * tied to that state. The tests move time forward by stepping frames of 1/60 s, so a blend of n
 * seconds should hold the script for 60 n frames.
 */
#include "game/world/CameraController.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"

#include "tests/game/dialogue/DialogueTestScene.h"
#include "tests/support/TestEngine.h"

namespace {

// A rendering camera with its brain, and a state-driven group of two shots (closeup, wide) chosen by
// an animator; the camera controller listens to the dialogue's runner.
class CameraControllerTest : public testing::Test {
protected:
    CameraControllerTest() {
        GameObject& cameraObject = _engine.Create("Main Camera");
        cameraObject.AddComponent<Camera>();
        cameraObject.AddComponent<CameraBrain>();
        AnimatorDefinition states;
        // These names must match the ones given to AddInstruction below, and they are lower case
        // because the controller lower-cases the name in a command before playing it.
        states.layers = {{"Base", {{"closeup", 1.0f, true}, {"wide", 1.0f, true}}, {}}};
        _animator = _engine.Create("Shot States").AddComponent<Animator>(states);
        GameObject& group = _engine.Create("Shots");
        _shots = group.AddComponent<StateDrivenCamera>();
        _shots->SetAnimatedTarget(_animator.Get());
        _closeUp = _engine.Create("CloseUp", &group).AddComponent<VirtualCamera>();
        _wide = _engine.Create("Wide", &group).AddComponent<VirtualCamera>();
        _wide->transform().SetPosition({4.0f, 0.0f, 0.0f});
        _shots->AddInstruction("closeup", *_closeUp.Get());
        _shots->AddInstruction("wide", *_wide.Get());

        GameObject& controllerObject = _engine.Create("Camera Controller");
        // Inactive while being wired, so that the controller has its runner reference and its
        // camera group by the time it is enabled.
        controllerObject.SetActive(false);
        auto& controller = controllerObject.AddComponent<CameraController>();
        controller._reference._variable = &_dialogue.runnerVariable;
        controller._stateDrivenCamera = _shots;
        controllerObject.SetActive(true);
        _engine.StepFrames(1);
    }

    // The frames from the command to the line after it.
    int FramesUntilNextLine(std::string_view command) {
        // The loop below stops at the first line in the transcript, so a line left from an earlier
        // call would make it report 0 frames at once.
        _dialogue.view.transcript.clear();
        _dialogue.Play(std::string(command) + "\nafter");
        int frames = 0;
        // A script that goes on during Play gives 0. The cap of 600 frames, ten seconds, turns a
        // script that never goes on into a failed comparison instead of an endless loop.
        while (_dialogue.view.transcript.empty() && frames < 600) {
            _engine.StepFrames(1);
            ++frames;
        }
        return frames;
    }

    TestEngine _engine;
    // Built on the engine, which therefore has to be declared before it.
    DialogueTestScene _dialogue{_engine};
    Handle<Animator> _animator;
    Handle<StateDrivenCamera> _shots;
    Handle<VirtualCamera> _closeUp;
    Handle<VirtualCamera> _wide;
};

// The rows run on one scene and alternate between the shots, so each command asks for a real
// change. A missing style means Cut and a missing time 0. A cut never waits, even with 2 seconds
// given, though the time is still stored; 1.5 seconds give 90 frames and 0.5 give 30. The style
// may also be a number, as 3 is for EaseOut.
TEST_F(CameraControllerTest, SetsTheBlendPlaysTheLowerCasedStateAndWaitsOnlyForARealBlend) {
    const struct {
        const char* command;
        const char* state;
        CameraBlendStyle style;
        float seconds;
        int frames;  // until the script goes on
    } rows[] = {
        {"<<camera_state WIDE>>", "wide", CameraBlendStyle::Cut, 0.0f, 0},
        {"<<camera_state CloseUp EaseInOut 1.5>>", "closeup", CameraBlendStyle::EaseInOut, 1.5f, 90},
        {"<<camera_state wide Cut 2>>", "wide", CameraBlendStyle::Cut, 2.0f, 0},
        {"<<camera_state closeup Linear 0>>", "closeup", CameraBlendStyle::Linear, 0.0f, 0},
        {"<<camera_state wide 3 0.5>>", "wide", CameraBlendStyle::EaseOut, 0.5f, 30},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        EXPECT_EQ(FramesUntilNextLine(row.command), row.frames);
        EXPECT_TRUE(_animator->GetCurrentAnimatorStateInfo(0).IsName(row.state));
        EXPECT_EQ(_shots->_defaultBlendStyle, row.style);
        EXPECT_FLOAT_EQ(_shots->_defaultBlendTime, row.seconds);
    }
    EXPECT_EQ(_engine.Warnings(), std::vector<std::string>{});
}

// As in a dialogue, the command comes in the middle of a frame (here after a wait), so the blend and
// the command's wait start together.
TEST_F(CameraControllerTest, TheScriptGoesOnInTheFrameTheBlendEnds) {
    // Goes to the close-up first, so that the later switch to wide has something to blend from.
    FramesUntilNextLine("<<camera_state closeup>>");
    _dialogue.view.transcript.clear();
    _dialogue.Play("<<wait 0.25>>\n<<camera_state wide Linear 1>>\nafter");
    _engine.StepFrames(15);  // the wait is over: the command is under way
    EXPECT_EQ(_animator->GetCurrentAnimatorStateInfo(0).name, "wide");
    // The blend lasts 1 second, or 60 frames. Through frame 59 both the blend and the silence must
    // hold, and the next step has to end them together, so an error of one frame either way fails.
    for (int frame = 1; frame < 60; ++frame) {
        _engine.StepFrames(1);
        ASSERT_TRUE(_dialogue.view.transcript.empty()) << frame;
        ASSERT_TRUE(_shots->IsBlending()) << frame;
    }
    _engine.StepFrames(1);
    EXPECT_EQ(_dialogue.view.transcript, std::vector<std::string>{"after"});
    EXPECT_FALSE(_shots->IsBlending());
    EXPECT_EQ(_shots->activeChild(), _wide.Get());
}

// A bad part falls back on its own: an unknown style becomes a cut, and an unreadable time becomes
// 0 while the style is kept. None of the three commands then has a blend to wait for. The warnings
// add up over the calls, so the last check also covers their order and number.
TEST_F(CameraControllerTest, UnreadableCommandsAreReportedAndStillLetTheScriptGoOn) {
    EXPECT_EQ(FramesUntilNextLine("<<camera_state>>"), 0);
    EXPECT_EQ(FramesUntilNextLine("<<camera_state wide Sideways 1>>"), 0);
    EXPECT_EQ(FramesUntilNextLine("<<camera_state closeup Linear 1,5>>"), 0);
    EXPECT_EQ(_engine.Warnings(),
              (std::vector<std::string>{
                  "camera_state: the command needs a state name, like <<camera_state closeup EaseInOut 1.5>>",
                  "camera_state: 'Sideways' is no blend style; the camera cuts",
                  "camera_state: '1,5' is not a number of seconds; the blend takes none"}));
}

}  // namespace
