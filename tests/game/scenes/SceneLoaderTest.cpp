/*
 * Drives a SceneLoader through loading, preloading, delayed loading and unloading of one small
 * scene, stepping frames by hand. The fixture writes the scene into the test content and points a
 * loader at it. The tests then compare the operation kept by the loader before and after a
 * repeated call: the same pointer means that the call was absorbed. Scene counts and callback
 * counts confirm it from outside.
 */
#include "game/scenes/SceneLoader.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"

#include "tests/game/levels/LevelFlowContent.h"
#include "tests/support/TestEngine.h"

namespace {

class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() {
        content.WriteScene("Dialogue");
        loader = &engine.Create("Loader").AddComponent<SceneLoader>();
        loader->_sceneName = "Dialogue";
    }

    // The callback holds `count` by reference, so the counter has to outlive the load it is given
    // to.
    SceneLoader::Callback Counter(int& count) {
        return SceneLoader::Callback([&count](AsyncOperation&) { ++count; });
    }

    TestEngine engine;
    LevelFlowContent content{engine};
    SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, TwoLoadsInOneFrameStartOneLoadAndKeepOnlyTheFirstCallback) {
    int first = 0;
    int second = 0;
    loader->Load(Counter(first));
    // Kept to compare with after the second call: an unchanged pointer shows that no second
    // operation replaced the first.
    const auto started = loader->_asyncSceneLoad;
    loader->Load(Counter(second));
    EXPECT_EQ(loader->_asyncSceneLoad, started);

    engine.StepFrames(5);
    EXPECT_TRUE(content.IsLoaded("Dialogue"));
    EXPECT_EQ(engine.scenes().size(), 2u);  // "Test" and one "Dialogue"
    EXPECT_EQ(first, 1);
    // The second caller is not queued: its callback is dropped along with its request.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
}

TEST_F(SceneLoaderTest, LoadOfALoadedSceneDoesNothingAndNeverCallsBack) {
    content.LoadNow("Dialogue");
    int calls = 0;
    loader->Load(Counter(calls));
    engine.StepFrames(5);
    // No operation was started, so there is nothing that could ever complete and run the callback.
    EXPECT_EQ(loader->_asyncSceneLoad, nullptr);
    EXPECT_EQ(engine.scenes().size(), 2u);
    EXPECT_EQ(calls, 0);
}

TEST_F(SceneLoaderTest, APreloadIsHeldAtNineTenthsUntilLoadReleasesItWithItsCallback) {
    loader->_preload = true;
    engine.StepFrames(30);  // the start step preloads
    ASSERT_NE(loader->_asyncSceneLoad, nullptr);
    // An operation that may not activate its scene stops at 0.9. Thirty frames are far more than
    // this load needs, so it is being held and not merely slow.
    EXPECT_NEAR(loader->_asyncSceneLoad->progress(), 0.9f, 1e-6f);
    EXPECT_FALSE(content.IsLoaded("Dialogue"));

    int calls = 0;
    loader->Load(Counter(calls));
    // One frame is enough, as only the activation was still to be done.
    engine.StepFrames(1);
    EXPECT_TRUE(content.IsLoaded("Dialogue"));
    EXPECT_EQ(calls, 1);

    // The finished operation stays in the field, so another Load that started anything would show
    // as a different pointer, a third scene or a second callback.
    const auto released = loader->_asyncSceneLoad;
    loader->Load(Counter(calls));
    engine.StepFrames(3);
    EXPECT_EQ(loader->_asyncSceneLoad, released);
    EXPECT_EQ(engine.scenes().size(), 2u);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneLoaderTest, LoadAfterSecondsStartsTheLoadOnlyWhenTheTimeHasPassed) {
    loader->Load(2.5f);
    // At 60 frames a second, 149 frames are just short of 2.5 s and the 150th reaches it.
    engine.StepFrames(149);  // 2.483 s
    EXPECT_EQ(loader->_asyncSceneLoad, nullptr);
    engine.StepFrames(1);  // 2.5 s
    ASSERT_NE(loader->_asyncSceneLoad, nullptr);
    engine.StepFrames(3);
    EXPECT_TRUE(content.IsLoaded("Dialogue"));
}

TEST_F(SceneLoaderTest, UnloadRemovesTheSceneOnceAndTheSameLoaderCanLoadItAgain) {
    loader->Load();
    engine.StepFrames(3);
    ASSERT_TRUE(content.IsLoaded("Dialogue"));

    loader->Unload();
    // This operation also stays in the field once it is done, which lets the later calls be
    // checked against it.
    const auto unload = loader->_asyncSceneUnload;
    ASSERT_NE(unload, nullptr);
    loader->Unload();  // still running: absorbed
    EXPECT_EQ(loader->_asyncSceneUnload, unload);
    engine.StepFrames(1);
    EXPECT_FALSE(content.IsLoaded("Dialogue"));
    loader->Unload();  // not loaded: absorbed
    EXPECT_EQ(loader->_asyncSceneUnload, unload);

    // Neither the finished load nor the finished unload left in the loader may block a new load.
    loader->Load();
    engine.StepFrames(3);
    EXPECT_TRUE(content.IsLoaded("Dialogue"));
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
}

// The wrong spelling is deliberate. The whole error list is compared, so a second message from the
// loader itself would fail the test.
TEST_F(SceneLoaderTest, AMisspelledSceneIsReportedByTheSceneManagerOnly) {
    loader->_sceneName = "Dialouge";
    loader->Load();
    engine.StepFrames(2);
    EXPECT_EQ(engine.Errors(),
              std::vector<std::string>{"SceneManager: no scene named 'Dialouge' "
                                       "(scenes/Dialouge.json is not in the content folder); "
                                       "nothing is loaded"});
}

}  // namespace
