/*
 * Checks how a level notices that its characters are done, how the on-screen counter follows them,
 * and what the level analytics report. The characters and the listener share the stage's
 * collection: finishing a character changes the collection, and the listener then decides whether
 * the level is complete. The counter tests build on the same fixture and add a view, published
 * through a variable, that each character's spawner sends its icon to. The analytics test stands
 * alone and reads back recorded reports.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"

#include "game/levels/CharacterCountView.h"
#include "game/levels/CharacterCountViewVariable.h"
#include "game/levels/InteractableCharacterDooberSpawner.h"
#include "game/levels/LevelAnalytics.h"
#include "game/levels/LevelDoneListener.h"
#include "game/publisher/internal/AnalyticsManager.h"
#include "game/publisher/internal/QuindleInternal.h"
#include "game/variables/IntVariable.h"

#include "tests/game/levels/LevelFlowContent.h"
#include "tests/game/publisher/PublisherFakes.h"
#include "tests/support/CharacterStage.h"

namespace {

class LevelCompletionTest : public ::testing::Test {
protected:
    LevelCompletionTest() {
        content.WriteScene("Dialogue");
        GameObject& listenerObject = engine.Create("Level Done");
        // Inactive until AddCharacters() has filled the stage, so the listener has its collection
        // and its callback before it is enabled.
        listenerObject.SetActive(false);
        listener = &listenerObject.AddComponent<LevelDoneListener>();
        listener->_collection = stage.collection;
        listener->_levelCompleted.AddListener(HandlerList<>([this] { ++completions; }));
    }

    // `count` characters far from the player, the listener enabled after them.
    std::vector<InteractableCharacter*> AddCharacters(int count) {
        std::vector<InteractableCharacter*> characters;
        for (int i = 0; i < count; ++i) {
            // Spaced 10 units apart along x, starting at 10: with three characters they stand at
            // 10, 20 and 30.
            characters.push_back(&stage.AddCharacter("C" + std::to_string(i), {10.0f * (i + 1), 0, 0}));
        }
        listener->gameObject().SetActive(true);
        return characters;
    }
    // Marks a character won and done at once (a won character hidden mid-ending is done).
    static void Finish(InteractableCharacter& character) {
        // Success has to be set before the object is hidden, because it is the hiding of a
        // character already won that makes it done.
        character.SetDialogueSuccess(true);
        character.gameObject().SetActive(false);
    }

    TestEngine engine;
    LevelFlowContent content{engine};
    CharacterStage stage{engine};
    LevelDoneListener* listener = nullptr;
    int completions = 0;
};

TEST_F(LevelCompletionTest, CompletesOnceWhenTheLastCharacterIsDone) {
    auto characters = AddCharacters(3);
    Finish(*characters[0]);
    Finish(*characters[1]);
    EXPECT_EQ(completions, 0);
    Finish(*characters[2]);
    EXPECT_EQ(completions, 1);
}

TEST_F(LevelCompletionTest, AnEmptyLevelNeverCompletes) {
    AddCharacters(0);
    // Asks for an evaluation directly, since with no characters no change in the collection would
    // trigger one. Disabling afterwards has no removals to replay, so that path stays silent too.
    listener->UpdateView();
    listener->gameObject().SetActive(false);
    EXPECT_EQ(completions, 0);
}

TEST_F(LevelCompletionTest, ACharacterAddedAfterTheOthersWereDoneHoldsTheCompletionBack) {
    auto characters = AddCharacters(2);
    Finish(*characters[0]);
    Finish(*characters[1]);
    ASSERT_EQ(completions, 1);
    InteractableCharacter& late = stage.AddCharacter("Late", {50, 0, 0});
    EXPECT_EQ(completions, 1);
    // The late character was the only one not done, so finishing it makes all three done and
    // completes the level a second time.
    Finish(late);
    EXPECT_EQ(completions, 2);
}

TEST_F(LevelCompletionTest, TheTestHasNoMemory) {
    // Each removal while the rest are done, and each replayed removal of a disable, completes again.
    auto characters = AddCharacters(3);
    for (auto* character : characters) {
        Finish(*character);
    }
    ASSERT_EQ(completions, 1);
    // The two characters left are both done, so this removal takes the count from 1 to 2.
    engine.Destroy(characters[0]->gameObject());
    engine.StepFrames(1);
    EXPECT_EQ(completions, 2);
    // Disabling replays the removal of the two remaining characters, and each one completes again:
    // 2 + 2 = 4.
    listener->gameObject().SetActive(false);
    EXPECT_EQ(completions, 4);
}

// The counter and the character's own spawner: the count goes up when the icon lands.
class CharacterCounterTest : public LevelCompletionTest {
protected:
    CharacterCounterTest() {
        counterVariable = &engine.Module<AssetDatabase>().Create<CharacterCountViewVariable>("Counter View");
        GameObject& counter = stage.iconTarget->gameObject();
        // The icon target doubles as the counter. It stays inactive here, so the view is not
        // published until a test activates it; one test relies on it never being activated.
        counter.SetActive(false);
        text = &counter.AddComponent<Text>();
        view = &counter.AddComponent<CharacterCountView>();
        view->_collection = stage.collection;
        view->_text = *text;
        view->_dooberTarget = *stage.iconTarget;
        view->_variable = counterVariable;
    }
    void GiveCharactersTheirSpawners(const std::vector<InteractableCharacter*>& characters) {
        for (InteractableCharacter* character : characters) {
            auto& spawner = character->gameObject().AddComponent<InteractableCharacterDooberSpawner>();
            spawner._prefab = &stage.dooberPrefab;
            spawner._source = character->transform();
            // The spawner gets the variable, not the view, so it finds whichever counter is
            // published when it needs a target, or none.
            spawner._characterCountView = counterVariable;
            character->_dooberSpawner = spawner;
        }
    }

    CharacterCountViewVariable* counterVariable = nullptr;
    Text* text = nullptr;
    CharacterCountView* view = nullptr;
};

TEST_F(CharacterCounterTest, ReadsDoneOutOfAllAndCountsUpWhenTheIconLands) {
    auto characters = AddCharacters(3);
    GiveCharactersTheirSpawners(characters);
    stage.iconTarget->gameObject().SetActive(true);
    // Activating the counter published the view and wrote the first text.
    EXPECT_EQ(counterVariable->Value().Get(), view);
    EXPECT_EQ(text->text(), "0/3");

    characters[0]->DebugFinish();
    engine.StepFrames(4 * 60 + 30);  // 4.5 s: done at 4.4 s, the icon is on its way
    ASSERT_TRUE(characters[0]->IsDone());
    EXPECT_EQ(text->text(), "0/3");
    // The total is now 300 frames, or 5 s, by which time the icon has landed. The 0/3 above shows
    // that the count waits for the landing and not for the character being done.
    engine.StepFrames(30);
    EXPECT_EQ(text->text(), "1/3");
    // The punch on the counter settles back to its resting scale.
    engine.StepFrames(30);
    EXPECT_EQ(stage.iconTarget->localScale(), glm::vec3(1.0f));
}

TEST_F(CharacterCounterTest, WithNoCounterPublishedNoIconIsSent) {
    auto characters = AddCharacters(1);
    GiveCharactersTheirSpawners(characters);
    characters[0]->DebugFinish();
    // The same 5 s in which the icon lands in the test above, so an icon would have had time to
    // appear.
    engine.StepFrames(5 * 60);
    EXPECT_TRUE(characters[0]->IsDone());
    EXPECT_TRUE(
        characters[0]->gameObject().GetComponent<InteractableCharacterDooberSpawner>()->_instances.empty());
    EXPECT_EQ(engine.Warnings(), std::vector<std::string>{"DooberSpawner: no target to send a doober to"});
}

TEST(LevelAnalyticsTest, ReportsTheLevelAfterTheVariablesValue) {
    TestEngine engine;
    // Shared with the recording member, which is handed over to the analytics manager; the test
    // keeps this pointer to read the reports afterwards.
    auto reports = std::make_shared<std::vector<RecordingAnalytics::Report>>();
    Quindle::Internal::QuindleInternal::Analytics().AddMember(
        std::make_unique<RecordingAnalytics>("", reports));
    auto& level = engine.Module<AssetDatabase>().Create<IntVariable>("Level Index");
    auto& analytics = engine.Create("Analytics").AddComponent<Project::LevelAnalytics>();
    analytics._currentLevel = &level;
    // The number is read at each call and reported plus one: the untouched variable gives
    // Level_0001, and the 4 set below gives Level_0005.
    analytics.SendLevelStart();
    level.SetValue(4);
    analytics.SendLevelWon();
    analytics.SendLevelLoss();
    std::vector<std::string> texts;
    for (const auto& report : *reports) {
        texts.push_back(report.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"LevelStarted Level_0001", "LevelPassed Level_0005 0",
                                               "CustomEvent Time:Level_0005", "LevelFailed Level_0005 0",
                                               "CustomEvent Time:Level_0005"}));
}

}  // namespace
