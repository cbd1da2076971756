/*
 * Checks how StartBonusLevel picks a dialogue program by level number and plays out its timed
 * start. The fixture loads a Bonus scene, fills the starter's fields by hand and leaves it to the
 * tests to call OnClick and step frames. A click raises the fade at once; after 0.5 s the program
 * is handed over, and after 1.5 s the dialogue scene comes in and the fade goes down. With an
 * unloader set, the level number also advances and the Bonus scene leaves.
 */
#include "game/levels/StartBonusLevel.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"

#include "game/scenes/SceneLoader.h"
#include "game/scenes/SceneUnloader.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/YarnProgramVariable.h"
#include "game/world/CharacterViewVariable.h"

#include "tests/game/levels/LevelFlowContent.h"
#include "tests/support/TestEngine.h"

namespace {

// Level 6 with 4 entries gives 5 mod 4, entry 1. Below level 1 the remainder still has to come out
// in range: level 0 gives -1, counted as 3, and level -2 gives -3, counted as 1.
TEST(StartBonusLevelEntry, ChoosesTheEntryByLevelNumber) {
    struct Row {
        std::size_t count;
        int level;
        std::size_t entry;
    };
    const Row rows[] = {
        {4, 1, 0}, {4, 4, 3},  {4, 6, 1}, {3, 1, 0}, {3, 5, 1},  // (level - 1) mod count
        {1, 1, 0}, {1, 7, 0},                                    // one entry plays at every level
        {4, 0, 3}, {4, -2, 1},                                   // below 1 still picks an entry
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("count " + std::to_string(row.count) + ", level " + std::to_string(row.level));
        EXPECT_EQ(StartBonusLevel::EntryForLevel(row.level, row.count), row.entry);
    }
}

// A bonus level scene "Bonus" with the starter, its own unloader and a loader of "Dialogue".
class StartBonusLevelTest : public ::testing::Test {
protected:
    StartBonusLevelTest() {
        content.WriteScene("Dialogue");
        content.WriteScene("Bonus", R"([{"name": "Start", "components": [
            {"type": "StartBonusLevel"}, {"type": "SceneLoader", "fields": {"_sceneName": "Dialogue"}},
            {"type": "SceneUnloader"}]}])");
        auto& database = engine.Module<AssetDatabase>();
        level = &database.Create<IntVariable>("Level");
        fade = &database.Create<BoolVariable>("Fade");
        program = &database.Create<YarnProgramVariable>("Program");
        view = &database.Create<CharacterViewVariable>("View");
        for (const char* name : {"A", "B", "C", "D"}) {
            programs.push_back(&database.Create<Yarn::YarnProgram>(name));
        }
        Scene& bonus = content.LoadNow("Bonus");
        GameObject& start = *bonus.Find("Start");
        // A plain pointer into the Bonus scene: it holds only until that scene unloads, so a test
        // must not touch starter after its unloader has run.
        starter = &*start.GetComponent<StartBonusLevel>();
        for (Yarn::YarnProgram* entry : programs) {
            BonusLevel bonusLevel;
            bonusLevel._yarnProgram = entry;
            starter->_bonusLevels.push_back(bonusLevel);
        }
        starter->_levelIndex = level;
        starter->_bonusLevelFade = fade;
        starter->_currentYarnProgram = program;
        starter->_currentCharacterViewPrefab = view;
        starter->_dialogueSceneLoader = start.GetComponent<SceneLoader>();
        starter->_unloaderSelf = start.GetComponent<SceneUnloader>();
    }

    std::string ProgramName() const {
        Yarn::YarnProgram* chosen = program->Value();
        return chosen != nullptr ? chosen->Name() : "none";
    }

    TestEngine engine;
    LevelFlowContent content{engine};
    IntVariable* level = nullptr;
    BoolVariable* fade = nullptr;
    YarnProgramVariable* program = nullptr;
    CharacterViewVariable* view = nullptr;
    std::vector<Yarn::YarnProgram*> programs;
    StartBonusLevel* starter = nullptr;
};

TEST_F(StartBonusLevelTest, ABonusLevelFadesHandsOverAdvancesLoadsTheDialogueAndLeaves) {
    level->SetValue(6);
    // Each change of the fade, with whether the dialogue scene was in at that moment.
    std::vector<std::pair<bool, bool>> fades;
    // Notes at each change whether the dialogue was already in, because the final values alone
    // could not show the order: the fade may go down only once the dialogue is there.
    fade->EventValueChanged += [&](bool, bool now) {
        fades.emplace_back(now, content.IsLoaded("Dialogue"));
    };
    starter->OnClick();
    EXPECT_TRUE(fade->Value());
    engine.StepFrames(30);  // 0.5 s: the hand-over
    EXPECT_EQ(ProgramName(), "B");
    EXPECT_EQ(level->Value(), 7);
    EXPECT_FALSE(content.IsLoaded("Dialogue"));

    engine.StepFrames(60);  // 1 s more: the dialogue loads and the bonus scene unloads itself
    EXPECT_FALSE(content.IsLoaded("Bonus"));
    engine.StepFrames(3);
    EXPECT_TRUE(content.IsLoaded("Dialogue"));
    EXPECT_FALSE(fade->Value());
    EXPECT_EQ(fades, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
}

TEST_F(StartBonusLevelTest, ASecondClickStartsNothingMore) {
    level->SetValue(1);
    starter->OnClick();
    engine.StepFrames(10);
    // After 10 frames, well before the hand-over at 30. A second full run would start from level
    // 2, choose B and leave the level at 3.
    starter->OnClick();
    engine.StepFrames(100);
    EXPECT_EQ(level->Value(), 2);  // advanced once
    EXPECT_EQ(ProgramName(), "A");
}

TEST_F(StartBonusLevelTest, WithoutItsOwnUnloaderTheLevelStaysAndTheSceneRemains) {
    // The advance hangs on the unloader: the program is still chosen, (4 - 1) mod 4 = 3 being D,
    // and the dialogue still loads, but the number and the Bonus scene stay.
    starter->_unloaderSelf = nullptr;
    level->SetValue(4);
    starter->OnClick();
    engine.StepFrames(100);
    EXPECT_EQ(ProgramName(), "D");
    EXPECT_EQ(level->Value(), 4);
    EXPECT_TRUE(content.IsLoaded("Bonus"));
    EXPECT_TRUE(content.IsLoaded("Dialogue"));
    EXPECT_FALSE(fade->Value());
}

TEST_F(StartBonusLevelTest, APreloadedDialogueSceneStillTakesTheFadeDown) {
    starter->_unloaderSelf = nullptr;
    starter->_dialogueSceneLoader->Preload();
    starter->OnClick();
    // 89 frames are 1.483 s, just short of the 1.5 s at which the preloaded scene is let in; until
    // then it does not count as loaded and the fade stays up. Three more frames pass that point.
    engine.StepFrames(89);
    EXPECT_TRUE(fade->Value());
    EXPECT_FALSE(content.IsLoaded("Dialogue"));
    engine.StepFrames(3);
    EXPECT_TRUE(content.IsLoaded("Dialogue"));
    EXPECT_FALSE(fade->Value());
}

}  // namespace
