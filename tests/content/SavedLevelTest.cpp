#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "engine/data/Asset.h"
#include "engine/data/SavedStores.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"
#include "game/variables/IntVariable.h"

#include "driver/PlayerDriver.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/support/TestEngine.h"

namespace {

struct SavedLevelRow {
    const char* name;
    int saved;
    int playing;  // the level it is mapped to
};

class SavedLevel : public ::testing::TestWithParam<SavedLevelRow> {};

// A saved current level that names no level (a damaged save, or the count wrapped past the largest
// int) still starts a level, says which, and keeps that number.
TEST_P(SavedLevel, NoLevelNumberStillStartsALevelOfTheList) {
    TempFolder data;
    {
        TestEngine engine;
        engine.Module<SavedStores>().SetDataFolder(data.Path());
        LoadGameContent(engine, PACTUM_SOURCE_DIR "/content");
        engine.Module<AssetDatabase>().Find<IntVariable>("CurrentLevel")->SetValue(GetParam().saved);
        engine.Step(TestEngine::kStep);
    }
    TestEngine engine;
    engine.Module<SavedStores>().SetDataFolder(data.Path());
    LoadGameContent(engine, PACTUM_SOURCE_DIR "/content");
    engine.Module<SceneManager>().LoadSceneAsync("Boot");
    PlayerDriver driver(engine);
    driver.SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    const std::string scene = "Level" + std::to_string(GetParam().playing);
    ASSERT_TRUE(driver.StepUntil(
        [&] {
            return driver.screen().IsShown("Character Counter") &&
                   engine.Module<SceneManager>().GetSceneByName(scene);
        },
        600, scene + " on the screen"));
    EXPECT_EQ(engine.Module<AssetDatabase>().Find<IntVariable>("CurrentLevel")->Value(), GetParam().playing);
    ASSERT_EQ(engine.Warnings().size(), 1u);
    EXPECT_NE(engine.Warnings()[0].find("the current level " + std::to_string(GetParam().saved) +
                                        " is not a level (levels start at 1); playing level " +
                                        std::to_string(GetParam().playing)),
              std::string::npos)
        << engine.Warnings()[0];
    EXPECT_TRUE(engine.Errors().empty()) << engine.Errors().front();
}

// Six scenes in the list: a number n below 1 plays 1 + (n - 1 + 2^32) mod 6.
INSTANTIATE_TEST_SUITE_P(Numbers, SavedLevel,
                         ::testing::Values(SavedLevelRow{"Zero", 0, 4}, SavedLevelRow{"MinusOne", -1, 3},
                                           // what follows the largest level, which plays Level1
                                           SavedLevelRow{"WrappedPastTheLargest", INT_MIN, 2}),
                         [](const ::testing::TestParamInfo<SavedLevelRow>& param) {
                             return param.param.name;
                         });

}  // namespace
