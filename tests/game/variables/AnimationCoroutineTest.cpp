/*
 * Tests one configurable animation step that can play a clip, play an animator state, wait for a
 * callback or do nothing. The tests choose the type, start the step as a routine on a host
 * component and read the start and finish events from a shared list. Timing is measured by
 * stepping one frame at a time until the finish appears. If something needed is absent, the step
 * logs a warning and still finishes, so a sequence waiting for it does not hang.
 */
#include "game/variables/AnimationCoroutine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/routines/Routine.h"

#include "tests/support/TestEngine.h"

namespace {

// An empty component whose sole purpose is to own the routines started in these tests.
class Host : public Component {};

class AnimationCoroutineTest : public ::testing::Test {
protected:
    AnimationCoroutineTest() {
        animation.AddClip({"Pop", 0.5f, false});
        AnimatorDefinition definition;
        // The base layer holds just "Idle", so finding "Appear" depends on the layer index 1 being
        // used.
        definition.layers.push_back({"Base", {{"Idle", 1.0f, true}}, {}});
        definition.layers.push_back({"Overlay", {{"Appear", 0.5f, false}}, {}});
        animator.SetDefinition(definition);
        coroutine._animation = &animation;
        coroutine._animator = &animator;
        coroutine._onStart.AddListener([this] { events.push_back("start"); });
        coroutine._onFinish.AddListener([this] { events.push_back("finish"); });
    }

    // Plays the coroutine and returns the frame in which _onFinish fired (-1: not in `frames`).
    int PlayAndFindFinish(int frames) {
        StartRoutine(host, coroutine.Play());
        // Read before any frame is stepped, which shows that the clip starts within the call to
        // Play.
        clipPlayingAtStart = animation.IsPlaying("Pop");
        // Looks before it steps, so a finish raised inside Play counts as frame 0 and the result
        // is the number of frames stepped.
        for (int frame = 0; frame <= frames; ++frame) {
            if (!events.empty() && events.back() == "finish") {
                return frame;
            }
            engine.Step(TestEngine::kStep);
        }
        return -1;
    }

    TestEngine engine;
    GameObject& object = engine.Create("Panel");
    Host& host = object.AddComponent<Host>();
    Animation& animation = object.AddComponent<Animation>();
    Animator& animator = object.AddComponent<Animator>();
    AnimationCoroutine coroutine;
    std::vector<std::string> events;
    bool clipPlayingAtStart = false;
};

TEST_F(AnimationCoroutineTest, NoneFiresOnlyTheStart) {
    StartRoutine(host, coroutine.Play());
    engine.StepFrames(3);
    // The list ends with "start": with nothing to play, no finish is raised either.
    EXPECT_EQ(events, std::vector<std::string>{"start"});
}

TEST_F(AnimationCoroutineTest, AnimationWaitsForTheClipLength) {
    coroutine._type = AnimationCoroutine::Type::Animation;
    coroutine._animationName = "Pop";
    const int finish = PlayAndFindFinish(60);
    EXPECT_TRUE(clipPlayingAtStart);
    // 0.5 s at 60 frames per second is 30; one more is allowed for the routine to notice the end.
    EXPECT_GE(finish, 30);
    EXPECT_LE(finish, 31);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "finish"}));
}

TEST_F(AnimationCoroutineTest, AnimatorWaitsForTheStateLengthLessTheLastFrame) {
    coroutine._type = AnimationCoroutine::Type::Animator;
    coroutine._animatorState = "Appear";
    coroutine._animatorLayer = 1;
    // The end of the first frame, then 0.5 s less one frame: half a second after starting.
    const int finish = PlayAndFindFinish(60);
    // The state does not loop, yet it stays the current one on its layer after it has run out.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("Appear"));
    EXPECT_GE(finish, 30);
    EXPECT_LE(finish, 31);
}

TEST_F(AnimationCoroutineTest, CustomEndsOnlyWhenTheSceneCallsTheAction) {
    coroutine._type = AnimationCoroutine::Type::Custom;
    HandlerList<> complete;
    // Keeps the action handed to the scene, so the test can decide when the step is complete.
    coroutine._customCallbackEvent.AddListener([&](HandlerList<> action) { complete = action; });
    StartRoutine(host, coroutine.Play());
    engine.StepFrames(100);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    // The routine sees the completion when it next runs, hence the single frame before the finish
    // is checked.
    complete.Invoke();
    engine.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "finish"}));
}

TEST_F(AnimationCoroutineTest, MissingClipStateOrComponentSkipsTheAnimation) {
    // One broken setup: the type to play, whether the component references are cleared first, and
    // the exact warning expected.
    struct Row {
        AnimationCoroutine::Type type;
        bool clearComponents;
        std::string warning;
    };
    // The rows that clear the components come last, because the references stay empty for the rest
    // of the loop.
    const Row rows[] = {
        {AnimationCoroutine::Type::Animation, false,
         "Animation: the clip \"Missing\" does not exist on Panel"},
        {AnimationCoroutine::Type::Animator, false,
         "Animator: the state \"Missing\" does not exist on layer 1 of Panel"},
        {AnimationCoroutine::Type::Animation, true,
         "AnimationCoroutine: no animation component is set for the clip \"Missing\"; the animation is "
         "skipped"},
        {AnimationCoroutine::Type::Animator, true,
         "AnimationCoroutine: no animator is set for the state \"Missing\"; the animation is skipped"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.warning);
        // Events and log are emptied for each row, so the exact comparisons below do not see the
        // previous row's entries.
        events.clear();
        engine.ClearLog();
        coroutine._type = row.type;
        // Sets both names, so the row's type alone decides which of them is looked up.
        coroutine._animationName = coroutine._animatorState = "Missing";
        coroutine._animatorLayer = 1;
        if (row.clearComponents) {
            coroutine._animation.Reset();
            coroutine._animator.Reset();
        }
        StartRoutine(host, coroutine.Play());  // skipped within the call
        // Both events are there before any frame has passed: the step is skipped, but its
        // listeners still get a complete pair.
        EXPECT_EQ(events, (std::vector<std::string>{"start", "finish"}));
        EXPECT_EQ(engine.Warnings(), std::vector<std::string>{row.warning});
    }
}

}  // namespace
