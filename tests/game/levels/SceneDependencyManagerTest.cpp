/*
 * Checks that a scene's SceneDependencyManager brings in the scenes it requires without loading
 * one twice. Two level scenes both require Shared, and the tests let them arrive together or one
 * after the other, counting how many copies the engine holds. The last test builds a manager in
 * code to follow the progress values it writes.
 */
#include "game/levels/SceneDependencyManager.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/data/Asset.h"

#include "game/variables/FloatVariable.h"

#include "tests/game/levels/LevelFlowContent.h"
#include "tests/support/TestEngine.h"

namespace {

class SceneDependencyManagerTest : public ::testing::Test {
protected:
    SceneDependencyManagerTest() {
        content.WriteScene("Shared");
        content.WriteScene("Interface");
        const char* needsShared = R"([{"name": "Needs", "components": [
            {"type": "SceneDependencyManager", "fields": {"_requiredScenes": ["Shared"]}}]}])";
        content.WriteScene("LevelA", needsShared);
        content.WriteScene("LevelB", needsShared);
    }

    std::size_t ScenesNamed(const std::string& name) const {
        // Counts entries in the engine's own list, because a lookup by name would hide a
        // duplicate.
        return static_cast<std::size_t>(
            std::count_if(engine.scenes().begin(), engine.scenes().end(),
                          [&](const auto& scene) { return scene->Name() == name; }));
    }

    TestEngine engine;
    LevelFlowContent content{engine};
};

TEST_F(SceneDependencyManagerTest, ASceneNeededByTwoScenesArrivingTogetherIsLoadedOnce) {
    // Both loads are started before any frame runs, so neither manager can find Shared already
    // loaded.
    content.scenes.LoadSceneAsync("LevelA");
    content.scenes.LoadSceneAsync("LevelB");
    engine.StepFrames(8);
    EXPECT_TRUE(content.IsLoaded("LevelA"));
    EXPECT_TRUE(content.IsLoaded("LevelB"));
    EXPECT_EQ(ScenesNamed("Shared"), 1u);
    // The list of operations is shared by the managers, and the second one added nothing to it.
    EXPECT_EQ(SceneDependencyManager::LoadingOperations().size(), 1u);
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
}

TEST_F(SceneDependencyManagerTest, ARequiredSceneUnloadedLaterIsLoadedAgainByTheNextManager) {
    content.LoadNow("LevelA");
    engine.StepFrames(4);
    ASSERT_TRUE(content.IsLoaded("Shared"));
    // An operation from the first load must not count as proof that Shared is still there.
    content.scenes.UnloadSceneAsync("Shared");
    engine.StepFrames(1);
    ASSERT_FALSE(content.IsLoaded("Shared"));

    content.LoadNow("LevelB");
    engine.StepFrames(4);
    EXPECT_EQ(ScenesNamed("Shared"), 1u);
    EXPECT_TRUE(content.IsLoaded("Shared"));
}

TEST_F(SceneDependencyManagerTest, ProgressIsReportedOnlyForScenesWithAnEntry) {
    auto& database = engine.Module<AssetDatabase>();
    FloatVariable& progress = database.Create<FloatVariable>("SharedProgress");
    // Starts outside the range from 0 to 1, so the 0 written at the start of the load is a visible
    // change.
    progress.SetValue(-1.0f);
    auto* manager = &engine.Create("Needs").AddComponent<SceneDependencyManager>();
    manager->_requiredScenes = {"Shared", "Interface"};
    // One entry for two scenes: entries pair up by position, so Shared reports its progress and
    // Interface loads without any.
    manager->_loadProgress = {&progress};

    std::vector<float> seen;
    progress.EventValueChanged += [&](float, float now) {
        seen.push_back(now);
    };
    engine.StepFrames(6);
    EXPECT_TRUE(content.IsLoaded("Shared"));
    EXPECT_TRUE(content.IsLoaded("Interface"));
    // 0 when the load starts, then at the end of each frame until the scene is in.
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.front(), 0.0f);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
}

}  // namespace
