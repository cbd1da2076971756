/*
 * Checks how a bool variable shows and hides a panel through two animations. The fixture gives the
 * handler a show clip of 0.5 s and a hide clip of 0.25 s, and logs their start and finish events
 * in one list. Tests set the bool, step frames of 1/60 s and compare the log with the panel's
 * active state, which shows that a hide deactivates the panel only once its animation is over.
 */
#include "game/variables/ActiveHandler.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Asset.h"

#include "tests/support/TestEngine.h"

namespace {

class ActiveHandlerTest : public ::testing::Test {
protected:
    ActiveHandlerTest() {
        animation.AddClip({"Show", 0.5f, false});
        animation.AddClip({"Hide", 0.25f, false});
        handler._reference._variable = &visible;
        Configure(handler._showAnimation, "show", "Show");
        Configure(handler._hideAnimation, "hide", "Hide");
    }

    // The label is captured by value, because the listeners run long after this call has returned.
    void Configure(AnimationCoroutine& coroutine, const std::string& label, const char* clip) {
        coroutine._type = AnimationCoroutine::Type::Animation;
        coroutine._animation = &animation;
        coroutine._animationName = clip;
        coroutine._onStart.AddListener([this, label] { events.push_back(label + " start"); });
        coroutine._onFinish.AddListener([this, label] { events.push_back(label + " finish"); });
    }

    // Declared first because the members below are references to objects it creates, and members
    // are initialized in order of declaration.
    TestEngine engine;
    BoolVariable& visible = engine.Module<AssetDatabase>().Create<BoolVariable>("Visible");
    GameObject& panel = engine.Create("Panel");
    Animation& animation = panel.AddComponent<Animation>();
    ActiveHandler& handler = panel.AddComponent<ActiveHandler>();
    std::vector<std::string> events;
};

TEST_F(ActiveHandlerTest, FalseAtStartHidesAtOnceWithoutAnimation) {
    visible.SetValue(false);
    engine.StepFrames(1);
    EXPECT_FALSE(panel.activeSelf());
    engine.StepFrames(60);
    // The frames after the hide show that neither animation starts late.
    EXPECT_TRUE(events.empty());
}

TEST_F(ActiveHandlerTest, TrueAtStartPlaysTheShowOnce) {
    visible.SetValue(true);
    engine.StepFrames(60);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"show start", "show finish"}));
}

TEST_F(ActiveHandlerTest, FalseDuringTheShowStopsItAndHidesAfterTheHideAnimation) {
    visible.SetValue(true);
    // A third of the 30-frame show, so it is cut off and "show finish" must be absent from the
    // log.
    engine.StepFrames(10);
    visible.SetValue(false);
    EXPECT_TRUE(panel.activeSelf());
    engine.StepFrames(14);  // the 0.25 s hide has not quite finished
    EXPECT_TRUE(panel.activeSelf());
    // 16 frames since the change, just past the 15 of the hide clip.
    engine.StepFrames(2);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"show start", "hide start", "hide finish"}));

    visible.SetValue(true);  // shown again while inactive: the handler listens all along
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(events.back(), "show start");
}

TEST_F(ActiveHandlerTest, NoneHideFiresItsStartAndHidesInTheSameFrame) {
    // With no animation there is nothing to wait for, so the panel goes inactive inside SetValue
    // and no finish event is raised.
    handler._hideAnimation._type = AnimationCoroutine::Type::None;
    visible.SetValue(true);
    // Lets the 30-frame show end, so the hide does not interrupt it.
    engine.StepFrames(40);
    events.clear();
    visible.SetValue(false);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(events, std::vector<std::string>{"hide start"});
}

TEST_F(ActiveHandlerTest, CustomHideThatNeverCompletesLeavesTheObjectActive) {
    handler._hideAnimation._type = AnimationCoroutine::Type::Custom;
    visible.SetValue(true);
    engine.StepFrames(40);
    visible.SetValue(false);
    // Ten seconds without anyone completing the custom step: no timeout hides the panel.
    engine.StepFrames(600);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(events.back(), "hide start");
}

TEST_F(ActiveHandlerTest, CompletionActionRunsWhenTheShowEnds) {
    visible.SetValue(true);
    engine.StepFrames(40);
    bool finished = false;
    // Runs a second show by hand, after the first has ended, with an action to call on completion.
    StartRoutine(handler, handler.ShowAsync(HandlerList<>([&] { finished = true; })));
    EXPECT_FALSE(finished);
    // 30 frames for the clip and one more for the routine to resume.
    engine.StepFrames(31);
    EXPECT_TRUE(finished);
}

}  // namespace
