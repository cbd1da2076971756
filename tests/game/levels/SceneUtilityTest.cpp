/*
 * Checks two ways of changing the loaded scenes: SceneUtility::SwapScenes, run as a routine on a
 * component, and SceneUnloader, which unloads the scene it belongs to. The fixture only writes the
 * scene files, so each test loads its own starting scene and then steps frames to see when a scene
 * appears, when one goes and whether the callback runs.
 */
#include "game/levels/SceneUtility.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"

#include "game/scenes/SceneUnloader.h"

#include "tests/game/levels/LevelFlowContent.h"
#include "tests/support/TestEngine.h"

namespace {

using Project::LevelManagement::SceneUtility;

// Empty on purpose: SwapScenes is a routine, and StartRoutine is given a component to run it on.
class Runner : public Component {};

class SceneUtilityTest : public ::testing::Test {
protected:
    SceneUtilityTest() {
        content.WriteScene("Old");
        content.WriteScene("New");
        runner = &engine.Create("Runner").AddComponent<Runner>();
    }

    TestEngine engine;
    LevelFlowContent content{engine};
    Runner* runner = nullptr;
};

TEST_F(SceneUtilityTest, SwapCallsBackBeforeEitherChangeIsVisibleAndShowsBothInThatFrame) {
    content.LoadNow("Old");
    std::int64_t callbackFrame = -1;
    StartRoutine(*runner, SceneUtility::SwapScenes("Old", "New", [&] {
        callbackFrame = engine.time().frameCount;
        EXPECT_TRUE(content.IsLoaded("Old"));
        EXPECT_FALSE(content.IsLoaded("New"));
    }));
    // Ends in the frame of the callback, without a further step, so that the checks after it see
    // that same frame; frame 20 is the limit if the callback never comes.
    while (callbackFrame < 0 && engine.time().frameCount < 20) {
        engine.StepFrames(1);
        if (callbackFrame < 0) {
            EXPECT_TRUE(content.IsLoaded("Old"));
            EXPECT_FALSE(content.IsLoaded("New"));
        }
    }
    ASSERT_GE(callbackFrame, 0);
    EXPECT_FALSE(content.IsLoaded("Old"));  // in the same frame as the callback
    EXPECT_TRUE(content.IsLoaded("New"));
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
}

TEST_F(SceneUtilityTest, SwapToAMissingSceneLeavesTheOldSceneAndSkipsTheCallback) {
    content.LoadNow("Old");
    bool called = false;
    StartRoutine(*runner, SceneUtility::SwapScenes("Old", "Nwe", [&] { called = true; }));
    engine.StepFrames(5);
    EXPECT_TRUE(content.IsLoaded("Old"));
    EXPECT_FALSE(called);
    EXPECT_EQ(engine.Errors(),
              std::vector<std::string>{"SceneManager: no scene named 'Nwe' (scenes/Nwe.json is not in the "
                                       "content folder); nothing is loaded"});
}

TEST_F(SceneUtilityTest, AnUnloaderRemovesItsOwnSceneOnceAndCallsBackAfterwards) {
    content.WriteScene("Bonus", R"([{"name": "Exit", "components": [{"type": "SceneUnloader"}]}])");
    Scene& bonus = content.LoadNow("Bonus");
    // A handle, since the unload destroys the component along with its scene; the handle then
    // tests as false, where a plain pointer would dangle.
    Handle<SceneUnloader> unloader(bonus.Find("Exit")->GetComponent<SceneUnloader>());
    int calls = 0;
    bool goneWhenCalled = false;
    const SceneUnloader::Callback onDone([&](AsyncOperation&) {
        ++calls;
        goneWhenCalled = !content.IsLoaded("Bonus");
    });
    unloader->UnloadScene(onDone);
    const auto first = unloader->_unloadOperation;
    unloader->UnloadScene(onDone);  // still running: ignored
    EXPECT_EQ(unloader->_unloadOperation, first);

    engine.StepFrames(2);
    EXPECT_FALSE(content.IsLoaded("Bonus"));
    EXPECT_FALSE(unloader);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(goneWhenCalled);
}

}  // namespace
