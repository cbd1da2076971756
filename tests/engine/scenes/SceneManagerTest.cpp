/*
 * Checks asynchronous scene loading and unloading against a small content folder read from disk. A
 * test starts an operation, steps the engine and then looks at the operation's progress, its
 * completed callback and the scenes the manager lists. Work advances inside StepFrames, so a
 * callback has to be attached, and activation held back, before the frame that would finish the
 * operation. The fixture builds a new engine for each test, so loaded scenes and manager settings
 * start afresh.
 */
#include "engine/scenes/SceneManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"

#include "tests/engine/data/DataTestTypes.h"
#include "tests/support/TestEngine.h"

namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    // The types and the content root go in before LoadAll, which is handed nothing but the engine
    // and has to find both there. The path is made by joining adjacent string literals, so
    // PACTUM_FIXTURES_DIR must expand to a quoted literal, not a variable.
    SceneManagerTest() : scenes(engine.Module<SceneManager>()) {
        engine.Module<TypeRegistry>().Use(&RegisterDataTestTypes);
        engine.Module<Resources>().SetContentRoot(PACTUM_FIXTURES_DIR "/data/content");
        AssetLoader::LoadAll(engine);
    }

    // Declared before scenes because members are initialised in declaration order and the
    // constructor takes scenes from this engine.
    TestEngine engine;
    SceneManager& scenes;
};

// scenes/Level.json holds 10 objects (a root with 8 children, and a prefab instance).
TEST_F(SceneManagerTest, LoadProgressIsObservableAndHeldAtNineTenthsUntilActivationIsAllowed) {
    scenes.SetObjectsPerFrame(4);
    std::shared_ptr<AsyncOperation> load = scenes.LoadSceneAsync("Level");
    ASSERT_NE(load, nullptr);
    // Has to come before the first step; a load that may activate would finish by itself during
    // the frames below.
    load->SetAllowSceneActivation(false);
    int completions = 0;
    load->completed += [&](AsyncOperation& done) {
        ++completions;
        EXPECT_EQ(&done, load.get());
        // The scene is already listed when completed fires, so a handler can look it up by name.
        EXPECT_NE(scenes.GetSceneByName("Level"), nullptr);
    };

    // Ten objects at four a frame give the expected values. The first frame reaches 0.1, then
    // building fills the span up to 0.9: 0.1 + 0.8 * 4 / 10 = 0.42, 0.1 + 0.8 * 8 / 10 = 0.74, and
    // 0.9 once all ten exist. The last two frames stay there because activation is still refused.
    std::vector<float> progress{load->progress()};
    for (int frame = 0; frame < 6; ++frame) {
        engine.StepFrames(1);
        progress.push_back(load->progress());
        EXPECT_FALSE(load->isDone());
    }
    const std::vector<float> expected{0.0f, 0.1f, 0.42f, 0.74f, 0.9f, 0.9f, 0.9f};
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(progress[i], expected[i], 1e-5f) << "frame " << i;
    }
    EXPECT_EQ(scenes.GetSceneByName("Level"), nullptr);  // built, not loaded
    EXPECT_EQ(scenes.sceneCount(), 1u);                  // the test's own scene
    EXPECT_EQ(completions, 0);

    // All objects are built by now, so a single frame is enough to activate the scene, bring
    // progress to 1 and fire completed.
    load->SetAllowSceneActivation(true);
    engine.StepFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    Scene* level = scenes.GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(scenes.sceneCount(), 2u);
    GameObject* root = level->Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->GetComponent<Mover>()->awoken);
    EXPECT_EQ(SceneManager::SceneOf(*root->GetComponent<Mover>()), level);
    EXPECT_EQ(SceneManager::SceneOf(*level->Find("Coin A")), level);

    // Further frames must not fire completed a second time.
    engine.StepFrames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
}

TEST_F(SceneManagerTest, UnloadRemovesTheSceneOnceAllowedAndCompletesOnce) {
    std::shared_ptr<AsyncOperation> load = scenes.LoadSceneAsync("Level");
    engine.StepFrames(4);
    ASSERT_TRUE(load->isDone());
    // The handle turns false once the Mover is destroyed, so the test can still ask about it after
    // the unload, when a plain pointer would dangle.
    Handle<Mover> mover(scenes.GetSceneByName("Level")->Find("Root")->GetComponent<Mover>());

    std::shared_ptr<AsyncOperation> unload = scenes.UnloadSceneAsync("Level");
    ASSERT_NE(unload, nullptr);
    // Unloading passes the same gate as loading: while activation is refused it waits at 0.9 and
    // the scene's objects stay alive.
    unload->SetAllowSceneActivation(false);
    int completions = 0;
    unload->completed += [&](AsyncOperation&) {
        ++completions;
    };
    engine.StepFrames(2);
    EXPECT_NEAR(unload->progress(), 0.9f, 1e-6f);
    EXPECT_FALSE(unload->isDone());
    EXPECT_TRUE(mover);

    unload->SetAllowSceneActivation(true);
    engine.StepFrames(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scenes.GetSceneByName("Level"), nullptr);
    EXPECT_FALSE(mover);
    EXPECT_EQ(scenes.sceneCount(), 1u);

    // Unloaded scenes can be loaded again.
    load = scenes.LoadSceneAsync("Level");
    engine.StepFrames(4);
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(scenes.GetSceneByName("Level"), nullptr);
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
}

TEST_F(SceneManagerTest, MisspelledSceneNamesAreLoggedAndStartNothing) {
    // A wrong name gives a null operation and one logged error per call, so callers have to check
    // the pointer before they attach a handler.
    EXPECT_EQ(scenes.LoadSceneAsync("Levle"), nullptr);
    EXPECT_EQ(scenes.UnloadSceneAsync("Levle"), nullptr);
    EXPECT_EQ(engine.Errors(), (std::vector<std::string>{
                                   "SceneManager: no scene named 'Levle' (scenes/Levle.json is not in the "
                                   "content folder); nothing is "
                                   "loaded",
                                   "SceneManager: cannot unload 'Levle': no loaded scene has that name"}));
    engine.StepFrames(2);
    EXPECT_EQ(scenes.sceneCount(), 1u);
}

TEST_F(SceneManagerTest, CompletionsOfOneStepFireInStartOrderAfterBothScenesAreIn) {
    std::vector<std::string> order;
    // Events starts first, yet its handler must already find Level. That holds when both scenes
    // are activated before the first of the two callbacks runs.
    auto events = scenes.LoadSceneAsync("Events");
    auto level = scenes.LoadSceneAsync("Level");
    events->completed += [&](AsyncOperation& op) {
        order.push_back(op.sceneName() + (scenes.GetSceneByName("Level") != nullptr ? " sees Level" : ""));
    };
    level->completed += [&](AsyncOperation& op) {
        order.push_back(op.sceneName());
    };
    engine.StepFrames(4);
    EXPECT_EQ(order, (std::vector<std::string>{"Events sees Level", "Level"}));
}

TEST_F(SceneManagerTest, SingleModeReplacesTheLoadedScenes) {
    auto load = scenes.LoadSceneAsync("Events", LoadSceneMode::Single);
    engine.StepFrames(4);
    ASSERT_TRUE(load->isDone());
    // The count is 1, not 2, because the test's own scene is gone as well, and the new scene has
    // become the active one.
    EXPECT_EQ(scenes.sceneCount(), 1u);
    EXPECT_EQ(scenes.GetSceneAt(0), scenes.GetSceneByName("Events"));
    EXPECT_EQ(&engine.ActiveScene(), scenes.GetSceneByName("Events"));
}

// The kept scene is a real notion of the engine, not a name: a single-mode load leaves it and its
// objects alone, and an unload request for it is refused.
TEST_F(SceneManagerTest, TheKeptSceneOutlivesSingleModeLoads) {
    Scene& kept = scenes.KeptScene();
    EXPECT_EQ(&scenes.KeptScene(), &kept);
    GameObject& service = engine.scene().CreateGameObject("Service");
    // Moves the object out of the test's scene into the kept one; without this the single-mode
    // load below would destroy it along with its scene.
    scenes.KeepAcrossLoads(service);
    Handle<GameObject> handle(&service);

    scenes.LoadSceneAsync("Events", LoadSceneMode::Single);
    engine.StepFrames(4);
    ASSERT_TRUE(handle);
    EXPECT_EQ(&handle->scene(), &kept);
    EXPECT_EQ(scenes.GetSceneByName(SceneManager::kKeptSceneName), &kept);
    // Events and the kept scene, which counts as a loaded scene.
    EXPECT_EQ(scenes.sceneCount(), 2u);
    EXPECT_EQ(&engine.ActiveScene(), scenes.GetSceneByName("Events"));

    // Clears earlier messages so that the refusal is the one error left to compare.
    engine.ClearLog();
    EXPECT_EQ(scenes.UnloadSceneAsync(kept), nullptr);
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{"SceneManager: cannot unload 'DontDestroyOnLoad': it "
                                                        "holds the objects kept across loads"});
}

}  // namespace
