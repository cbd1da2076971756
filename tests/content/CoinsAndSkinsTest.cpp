/*
 * Plays the real game twice over one temporary data folder. The first run wins a deal, earns 10
 * coins and spends them on a skin; the second starts on the same folder and must show that skin
 * and the balance of 0. Each run has its own engine, driver and chat reader, so skin and balance
 * have to come back through the saved stores. Actions go through the driver and results are read
 * off the screen, so nearly every tap is followed by a wait for the state the next step relies on.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/SavedStores.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"

#include "driver/ChatReader.h"
#include "driver/PlayerDriver.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/support/TestEngine.h"

namespace {

// One run of the game on the real content and a data folder that outlives it.
struct GameRun {
    // The data folder is set before the content is loaded and the first scene requested, so that
    // no store is opened elsewhere first. The handler reports a driver failure with its message,
    // where ASSERT_TRUE alone would only say that a call returned false.
    explicit GameRun(const std::string& dataFolder) : driver(engine), chat(driver) {
        driver.SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
        engine.Module<SavedStores>().SetDataFolder(dataFolder);
        LoadGameContent(engine, PACTUM_SOURCE_DIR "/content");
        engine.Module<SceneManager>().LoadSceneAsync("Boot");
    }
    // A counter that is not on screen reads "?", which equals no amount, so the waits below go on
    // until it appears.
    std::string Coins() const { return driver.screen().TextOf("Coin Counter/Amount").value_or("?"); }

    // Members are built in this order: the driver needs the engine and the chat reader needs the
    // driver.
    TestEngine engine;
    PlayerDriver driver;
    ChatReader chat;
};

// A failed ASSERT_TRUE leaves only this helper, so the calling test still goes on to its next
// step.
void Play(GameRun& run, std::vector<std::string> answers) {
    ChatReader::Playthrough play;
    play.answers = std::move(answers);
    ASSERT_TRUE(run.chat.PlayDialogue(play));
}

TEST(CoinsAndSkinsTest, AWinEarnsCoinsThatBuyASkinWhichTheNextRunStillWears) {
    // Declared before both runs, so it is destroyed after them.
    TempFolder data;
    {
        // The inner scope destroys the whole first engine before the second run opens the same
        // folder.
        GameRun run(data.Path());
        const ScreenReader& screen = run.driver.screen();
        ASSERT_TRUE(run.driver.StepUntil([&] { return run.Coins() == "0"; }, 600, "the coin counter at 0"));
        ASSERT_TRUE(screen.IsShown("Player/Model/PlayerLookClassic(Clone)")) << "the free skin is worn first";
        Play(run, {"Who are you?", "Sounds fair.", "When do I start?"});

        ASSERT_TRUE(run.driver.DragToward("Baker", 1.5f));
        // An empty result means there is no ring left to read. A ring at fill 0 still has a value
        // and keeps the wait going.
        ASSERT_TRUE(run.driver.StepUntil([&] { return !screen.FillAmountOf("Baker/Ring Canvas/Ring"); }, 120,
                                         "the ring of Baker to fill"));
        Play(run, {"I can make it rise.", "Yes, and?", "His loaves could burn."});

        // The icon lands on the character counter, then coins fly up from the player and the
        // balance rolls up as they arrive.
        bool sawCoinFlying = false;
        // Holds the distinct readings. A jump straight from 0 to 10 would leave two entries, so
        // more than two shows that the counter passed through something between.
        std::set<std::string> shown;
        ASSERT_TRUE(run.driver.StepUntil(
            [&] {
                // The condition also samples the screen at each check. The flag stays true once a
                // coin was seen, since the coins may be gone by the time the counter reads 10.
                sawCoinFlying = sawCoinFlying || screen.IsShown("Player/CoinVisual(Clone)");
                shown.insert(run.Coins());
                return run.Coins() == "10";
            },
            10 * 60, "the coin counter to roll to 10"));
        EXPECT_TRUE(sawCoinFlying);
        EXPECT_GT(shown.size(), 2u) << "the counter rolls through values between 0 and 10";

        ASSERT_TRUE(run.driver.Tap("Shop Button"));
        ASSERT_TRUE(run.driver.StepUntil(
            [&] { return screen.IsShown("Shop Interface/Shop Panel/Crimson/Buy"); }, 120, "the skin shop"));
        EXPECT_EQ(screen.TextOf("Shop Interface/Shop Panel/Crimson/Price"), "10 coins");
        // At 40 coins against a balance of 10 this tap must change nothing. Trying it before the
        // affordable skin also shows that the refusal leaves the 10 coins to spend.
        ASSERT_TRUE(run.driver.Tap("Shop Interface/Shop Panel/Golden/Buy"));
        ASSERT_TRUE(run.driver.Tap("Shop Interface/Shop Panel/Crimson/Buy"));
        ASSERT_TRUE(
            run.driver.StepUntil([&] { return screen.IsShown("Player/Model/PlayerLookCrimson(Clone)"); }, 60,
                                 "the player in the crimson skin"));
        EXPECT_FALSE(screen.IsShown("Player/Model/PlayerLookGolden(Clone)")) << "40 coins are more than 10";
        ASSERT_TRUE(
            run.driver.StepUntil([&] { return run.Coins() == "0"; }, 180, "the balance to roll to 0"));
        ASSERT_TRUE(run.driver.Tap("Shop Interface/Shop Panel/Close"));
        ASSERT_TRUE(run.driver.StepUntil([&] { return !screen.IsShown("Shop Interface"); }, 120,
                                         "the shop to close"));
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(run.engine.Errors().empty()) << run.engine.Errors().front();
    }
    GameRun again(data.Path());
    const ScreenReader& screen = again.driver.screen();
    ASSERT_TRUE(
        again.driver.StepUntil([&] { return screen.IsShown("Player/Model/PlayerLookCrimson(Clone)"); }, 600,
                               "the crimson skin worn again after a restart"));
    EXPECT_FALSE(screen.IsShown("Player/Model/PlayerLookClassic(Clone)"));
    // 10 earned less 10 spent: a purchase saved without its payment would show 10 here.
    ASSERT_TRUE(again.driver.StepUntil([&] { return again.Coins() == "0"; }, 120, "the balance kept at 0"));
    // Choosing the crimson skin again in the shop costs nothing: it is bought.
    ASSERT_TRUE(again.driver.Tap("Shop Button"));
    ASSERT_TRUE(again.driver.StepUntil(
        [&] { return screen.IsShown("Shop Interface/Shop Panel/Classic/Buy"); }, 120, "the skin shop"));
    // The free skin is put on first, so that the crimson one seen afterwards must come from the
    // tap and not from the start of the run.
    ASSERT_TRUE(again.driver.Tap("Shop Interface/Shop Panel/Classic/Buy"));
    ASSERT_TRUE(again.driver.StepUntil(
        [&] { return screen.IsShown("Player/Model/PlayerLookClassic(Clone)"); }, 60, "the free skin worn"));
    ASSERT_TRUE(again.driver.Tap("Shop Interface/Shop Panel/Crimson/Buy"));
    ASSERT_TRUE(
        again.driver.StepUntil([&] { return screen.IsShown("Player/Model/PlayerLookCrimson(Clone)"); }, 60,
                               "the bought skin worn again"));
    // With no coins left the skin could not have been paid for again, so wearing it shows that the
    // purchase itself was saved.
    EXPECT_EQ(again.Coins(), "0");
}

}  // namespace
