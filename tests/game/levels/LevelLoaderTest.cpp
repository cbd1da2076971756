/*
 * Runs LevelLoader through whole level changes in a small engine and watches the scenes, variables
 * and analytics reports that result. LevelWorld creates the assets and writes the scenes that name
 * them; a test then sets the level number, brings in a first scene with LoadNow and steps frames.
 * From there the loaders inside the scenes act by themselves: they hear the shared Level variable,
 * load the new level and unload the old one. Several checks depend on the frame, since a new
 * number is refused while an earlier change is under way.
 */
#include "game/levels/LevelLoader.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"

#include "game/publisher/internal/AnalyticsManager.h"
#include "game/publisher/internal/QuindleInternal.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/EventObject.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/YarnProgramVariable.h"
#include "game/world/CharacterViewVariable.h"

#include "tests/game/levels/LevelFlowContent.h"
#include "tests/game/publisher/PublisherFakes.h"
#include "tests/support/TestEngine.h"

namespace {

// Three level scenes L1..L3, each with its loader on the shared "Level" variable; L1 also holds the
// opening dialogue and the onboarding loader. "Boot" is a first scene whose loader reports nothing.
struct LevelWorld {
    LevelWorld() {
        // The level reports reach the publisher's analytics: record what its members are told.
        Quindle::Internal::QuindleInternal::Analytics().AddMember(
            std::make_unique<RecordingAnalytics>("", analytics));
        auto& database = engine.Module<AssetDatabase>();
        level = &database.Create<IntVariable>("Level");
        loaded = &database.Create<BoolVariable>("Loaded");
        allow = &database.Create<BoolVariable>("Allow");
        allow->SetValue(true);
        progress = &database.Create<FloatVariable>("Progress");
        dialogueDone = &database.Create<EventObject>("DialogueDone");
        fade = &database.Create<BoolVariable>("Fade");
        program = &database.Create<YarnProgramVariable>("Program");
        database.Create<CharacterViewVariable>("View");
        database.Create<Yarn::YarnProgram>("Opening");

        content.WriteScene("L2", ObjectList(Loader("")));
        content.WriteScene("L3", ObjectList(Loader("")));
        content.WriteScene("Boot", ObjectList(Loader(R"(, "_callAnalytics": false)")));
        // Written by hand instead of with ObjectList, which closes the list after one object: L1
        // needs three root objects, so the bracket opened here is closed at the end of the last
        // raw string.
        content.WriteScene("L1", "[" +
                                     Object(Loader(R"(, "_onboarding": "Onboarding", "_bonusLevel": "Opening",
                                                      "_dialogueCompleted": "DialogueDone")")) +
                                     R"(, {"name": "Opening", "components": [
                {"type": "StartBonusLevel", "fields": {"_bonusLevels": [{"_yarnProgram": "Opening"}],
                 "_levelIndex": "Level", "_bonusLevelFade": "Fade", "_currentYarnProgram": "Program",
                 "_currentCharacterViewPrefab": "View", "_dialogueSceneLoader": "Opening"}},
                {"type": "SceneLoader", "fields": {"_sceneName": "Dialogue"}}]},
              {"name": "Onboarding", "components": [
                {"type": "SceneLoader", "fields": {"_sceneName": "Onboarding"}}]}])");
        content.WriteScene("Dialogue");
        content.WriteScene("Onboarding");
    }

    // extra goes in right behind the _levelScenes list, so it is either empty or starts with a
    // comma; without the comma the scene file would not be valid JSON.
    static std::string Loader(const std::string& extra) {
        return R"({"type": "LevelLoader", "fields": {"_reference": {"_variable": "Level"},
            "_levelLoadedSinceGameLaunch": "Loaded", "_allowSceneActivation": {"_variable": "Allow"},
            "_progress": "Progress", "_levelScenes": ["L1", "L2", "L3"])" +
               extra + "}}";
    }
    static std::string Object(const std::string& component) {
        return R"({"name": "Loader", "components": [)" + component + "]}";
    }
    static std::string ObjectList(const std::string& component) { return "[" + Object(component) + "]"; }

    // The level scenes loaded now, in load order.
    std::vector<std::string> Levels() {
        std::vector<std::string> names;
        for (const auto& scene : engine.scenes()) {
            // Boot, Dialogue and Onboarding fall out by the name test, and a scene that is still
            // loading by the activation test, so a level counts only from its activation on.
            if (scene->isActivated() && scene->Name().size() == 2 && scene->Name()[0] == 'L') {
                names.push_back(scene->Name());
            }
        }
        return names;
    }
    // What the publisher's analytics members were told, in order.
    std::vector<std::string> Reports() {
        std::vector<std::string> reports;
        for (const RecordingAnalytics::Report& report : *analytics) {
            reports.push_back(report.text);
        }
        return reports;
    }

    TestEngine engine;
    LevelFlowContent content{engine};
    IntVariable* level = nullptr;
    BoolVariable* loaded = nullptr;
    BoolVariable* allow = nullptr;
    FloatVariable* progress = nullptr;
    EventObject* dialogueDone = nullptr;
    BoolVariable* fade = nullptr;
    std::shared_ptr<std::vector<RecordingAnalytics::Report>> analytics =
        std::make_shared<std::vector<RecordingAnalytics::Report>>();
    YarnProgramVariable* program = nullptr;
};

class LevelLoaderTest : public ::testing::Test, public LevelWorld {};

// The scene is picked by (level - 1) mod 3: level 3 gives 2 and so L3, level 7 gives 0 and so L1.
// Only the list position wraps, which is why the report for level 7 still says Level_0007.
TEST(LevelLoaderScenes, TheFirstLoaderLoadsTheSceneOfTheLevelAndLeaves) {
    struct Row {
        int level;
        const char* scene;
    };
    // After the last of the three scenes the list starts again.
    const Row rows[] = {{1, "L1"}, {3, "L3"}, {4, "L1"}, {7, "L1"}};
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        LevelWorld world;
        world.level->SetValue(row.level);
        world.content.LoadNow("Boot");
        EXPECT_TRUE(world.loaded->Value());
        world.engine.StepFrames(6);
        EXPECT_FALSE(world.content.IsLoaded("Boot"));
        EXPECT_EQ(world.Levels(), std::vector<std::string>{row.scene});
        // The boot loader reports nothing; the level's own loader reports its number unchanged.
        EXPECT_EQ(world.Reports(),
                  std::vector<std::string>{"LevelStarted Level_000" + std::to_string(row.level)});
        EXPECT_EQ(world.engine.Errors(), std::vector<std::string>{});
    }
}

TEST_F(LevelLoaderTest, AChangeLoadsTheNewLevelThenUnloadsTheOldOne) {
    level->SetValue(2);
    content.LoadNow("L2");
    engine.StepFrames(3);
    EXPECT_EQ(Levels(), std::vector<std::string>{"L2"});  // its own loader did not load it again

    // Taken down so that the check after the loop shows the change of level raising it again, not
    // a value left from L2.
    loaded->SetValue(false);
    level->SetValue(3);
    std::vector<std::vector<std::string>> seen;
    for (int frame = 0; frame < 6; ++frame) {
        engine.StepFrames(1);
        // Keeps a list only when it differs from the last one kept, so six frames shrink to the
        // stages of the change. The stage with both levels shows that the old one leaves only
        // after the new one is in, and no stage is empty.
        if (seen.empty() || seen.back() != Levels()) {
            seen.push_back(Levels());
        }
    }
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"L2"}, {"L2", "L3"}, {"L3"}}));
    EXPECT_TRUE(loaded->Value());
    EXPECT_FLOAT_EQ(progress->Value(), 1.0f);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"LevelStarted Level_0002", "LevelStarted Level_0003"}));
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
}

TEST_F(LevelLoaderTest, ChangesWhileWaitingForPermissionAreRefusedAndTheFirstOneLoads) {
    level->SetValue(2);
    content.LoadNow("L2");
    allow->SetValue(false);
    level->SetValue(3);
    engine.StepFrames(10);
    // The wait comes before the load, not between load and activation: after ten frames there is
    // still no load operation.
    EXPECT_EQ(LevelLoader::LoadSceneOperation(), nullptr);
    EXPECT_EQ(Levels(), std::vector<std::string>{"L2"});

    level->SetValue(1);  // refused: the loader still waits
    allow->SetValue(true);
    engine.StepFrames(6);
    // L3 is the target taken up when the loader began to wait; the refused 1 changes the variable
    // but not that target.
    EXPECT_EQ(Levels(), std::vector<std::string>{"L3"});
    EXPECT_EQ(level->Value(), 1);  // the number stays where it was set
}

TEST_F(LevelLoaderTest, ChangesWhileALevelLoadsAreRefused) {
    level->SetValue(2);
    content.LoadNow("L2");
    level->SetValue(3);
    engine.StepFrames(1);
    // Both checks guard the premise: the load has begun and is still running when the number
    // changes again. Otherwise the refusal below would be tested at the wrong moment.
    ASSERT_NE(LevelLoader::LoadSceneOperation(), nullptr);
    ASSERT_FALSE(LevelLoader::LoadSceneOperation()->isDone());
    level->SetValue(1);
    engine.StepFrames(6);
    EXPECT_EQ(Levels(), std::vector<std::string>{"L3"});
}

// Holds every replaced level's unload back while `hold` is set.
class UnloadHolder : public Component {
public:
    bool hold = true;

protected:
    // Sets the permission in every LateUpdate while an unload is running, so clearing hold lets
    // the same operation go on at the next call. Without an unload, or with a finished one, there
    // is nothing to hold.
    void LateUpdate() override {
        if (auto unload = LevelLoader::UnloadSceneOperation(); unload && !unload->isDone()) {
            unload->SetAllowSceneActivation(!hold);
        }
    }
};

TEST_F(LevelLoaderTest, ChangesWhileTheOldLevelUnloadsAreRefused) {
    UnloadHolder& holder = engine.Create("Holder").AddComponent<UnloadHolder>();
    level->SetValue(2);
    content.LoadNow("L2");
    level->SetValue(3);
    engine.StepFrames(6);
    ASSERT_NE(LevelLoader::UnloadSceneOperation(), nullptr);
    ASSERT_FALSE(LevelLoader::UnloadSceneOperation()->isDone());
    EXPECT_EQ(Levels(), (std::vector<std::string>{"L2", "L3"}));

    level->SetValue(1);  // both loaders hear it; both refuse
    holder.hold = false;
    engine.StepFrames(6);
    EXPECT_EQ(Levels(), std::vector<std::string>{"L3"});
}

// The frame between the new level's activation and the old level's unload: a change there used to
// start a second load from the old loader, whose own unload then killed the routine that would
// have swapped it in, leaving two levels that nothing unloads.
TEST_F(LevelLoaderTest, AChangeRightAfterTheNewLevelActivatesIsRefused) {
    level->SetValue(2);
    content.LoadNow("L2");
    level->SetValue(3);
    // Stops in the very frame in which the load gets done, since one frame more could already take
    // the old level away. There may be no operation to ask before the load starts, hence the null
    // test, and the limit of ten keeps a load that never ends from hanging the test.
    for (int frame = 0;
         frame < 10 && !(LevelLoader::LoadSceneOperation() && LevelLoader::LoadSceneOperation()->isDone());
         ++frame) {
        engine.StepFrames(1);
    }
    ASSERT_TRUE(LevelLoader::LoadSceneOperation()->isDone());
    EXPECT_EQ(Levels(), (std::vector<std::string>{"L2", "L3"}));
    EXPECT_NE(LevelLoader::UnloadSceneOperation(), nullptr);  // started with the load's completion

    level->SetValue(1);  // refused by both loaders
    engine.StepFrames(10);
    EXPECT_EQ(Levels(), std::vector<std::string>{"L3"});
    // LoadSceneOperation still returns a load after it is done, so this also rules out a load of
    // L1 that began but never showed up in Levels().
    EXPECT_NE(LevelLoader::LoadSceneOperation()->sceneName(), "L1");
}

TEST_F(LevelLoaderTest, CompletionIsReportedWithTheCurrentNumberOnlyWhenAnalyticsAreOn) {
    for (bool callAnalytics : {true, false}) {
        SCOPED_TRACE(callAnalytics ? "analytics on" : "analytics off");
        engine.ClearLog();
        analytics->clear();
        level->SetValue(2);
        GameObject& reporter = engine.Create("Reporter");
        // Kept inactive while the fields are filled, so that the loader starts with its level,
        // list and analytics setting in place. Its start brings the LevelStarted report;
        // OnLevelCompleted adds the other two.
        reporter.SetActive(false);
        auto& loader = reporter.AddComponent<LevelLoader>();
        loader._reference._variable = level;
        loader._callAnalytics = callAnalytics;
        loader._levelLoadedSinceGameLaunch = loaded;
        loader._levelScenes = {"L1", "L2", "L3"};
        reporter.SetActive(true);
        loader.OnLevelCompleted();
        const std::vector<std::string> expected =
            callAnalytics ? std::vector<std::string>{"LevelStarted Level_0002", "LevelPassed Level_0002 0",
                                                     "CustomEvent Time:Level_0002"}
                          : std::vector<std::string>{};
        EXPECT_EQ(Reports(), expected);
    }
}

TEST_F(LevelLoaderTest, OnlyTheFirstLevelPlaysTheOpeningDialogueAndThenTheOnboarding) {
    for (int number : {1, 4}) {  // level 4 shows the first scene too
        SCOPED_TRACE("level " + std::to_string(number));
        level->SetValue(number);
        content.LoadNow("L1");
        engine.StepFrames(100);  // the opening takes 1.5 s to hand over
        EXPECT_EQ(content.IsLoaded("Dialogue"), number == 1);
        // L1's opening has no _unloaderSelf, and StartBonusLevel advances the number only with
        // one, so level 1 stays level 1 and L1's loader is not sent on to L2.
        EXPECT_EQ(program->Value() != nullptr, number == 1);
        EXPECT_FALSE(fade->Value());

        dialogueDone->Invoke();
        engine.StepFrames(77);  // 1.283 s
        EXPECT_FALSE(content.IsLoaded("Onboarding"));
        // 82 frames after the event, 1.367 s: the pause before the onboarding runs out between the
        // two checks.
        engine.StepFrames(5);
        EXPECT_EQ(content.IsLoaded("Onboarding"), number == 1);

        // Only the first dialogue-completed event counts.
        if (number == 1) {
            content.scenes.UnloadSceneAsync("Onboarding");
            engine.StepFrames(1);
            dialogueDone->Invoke();
            engine.StepFrames(100);
            EXPECT_FALSE(content.IsLoaded("Onboarding"));
        }
        // L1 has to be gone before the next pass sets level 4, or its loader would hear the change
        // and load a level. In the pass for level 4 no Dialogue was loaded, hence the IsLoaded
        // test.
        for (const char* name : {"L1", "Dialogue"}) {
            if (content.IsLoaded(name)) {
                content.scenes.UnloadSceneAsync(name);
            }
        }
        engine.StepFrames(1);
        program->SetValue(nullptr);
    }
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
}

// No level has a number below 1 (a damaged save, or the count wrapped past the largest int): it is
// read modulo 2^32, mapped into the list, written back and told, and that level loads.
TEST(LevelLoaderScenes, ALevelBelowOneIsMappedIntoTheListWithAWarning) {
    // The position is level - 1, modulo 2^32, then modulo 3. Level 0 becomes 4294967295, which
    // leaves 0: level 1. Level -1 becomes 4294967294, which leaves 2: level 3. INT_MIN becomes
    // 2147483647, which leaves 1: level 2.
    const struct {
        int level;
        int mapped;
    } rows[] = {{0, 1}, {-1, 3}, {INT_MIN, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        LevelWorld world;
        world.level->SetValue(row.level);
        world.content.LoadNow("Boot");
        world.engine.StepFrames(3);
        EXPECT_EQ(world.Levels(), std::vector<std::string>{"L" + std::to_string(row.mapped)});
        EXPECT_EQ(world.level->Value(), row.mapped);
        EXPECT_EQ(world.engine.Warnings(),
                  std::vector<std::string>{"LevelLoader: the current level " + std::to_string(row.level) +
                                           " is not a level (levels start at 1); playing level " +
                                           std::to_string(row.mapped)});
        EXPECT_EQ(world.engine.Errors(), std::vector<std::string>{});
    }
}

}  // namespace
