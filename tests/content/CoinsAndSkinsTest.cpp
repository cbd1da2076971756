/*
 * Plays the coin economy on the real content: characters are won, coins land in the balance, skins
 * are bought and worn, and a second start must find the same state. Each run has its own engine,
 * while the saved data lies in a temporary folder that the test owns, so a restart is simply one
 * run ending and another opening on that folder. Everything is read as the player sees it, from
 * texts and objects on the screen, and so nearly every step is a wait with a limit instead of an
 * immediate check.
 */
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/SavedStores.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Text.h"

#include "game/GameContent.h"

#include "driver/AutoplayBot.h"
#include "driver/ChatReader.h"
#include "driver/PlayerDriver.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestFiles.h"

namespace {

// One run of the game on the real content and a data folder that outlives it.
struct GameRun {
    // Points the saved stores at the given folder before the content is loaded and the first scene
    // is asked for. No frame is stepped here, so a test has to wait for what it wants to see.
    explicit GameRun(const std::string& dataFolder) : driver(engine), chat(driver) {
        // Records a failure without ending the test, which is why the tests also wrap the driver's
        // calls in ASSERT_TRUE.
        driver.SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
        engine.Module<SavedStores>().SetDataFolder(dataFolder);
        LoadGameContent(engine, PACTUM_SOURCE_DIR "/content");
        engine.Module<SceneManager>().LoadSceneAsync("Boot");
    }
    // Gives "?" when there is no counter to read, which never equals an amount, so a wait for a
    // number simply goes on.
    std::string Coins() const { return driver.screen().TextOf("Coin Counter/Amount").value_or("?"); }

    // Members are built in this order: the driver takes the engine and the chat takes the driver,
    // so the engine must stay first.
    TestEngine engine;
    PlayerDriver driver;
    ChatReader chat;
};

void Play(GameRun& run, std::vector<std::string> answers) {
    ChatReader::Playthrough play;
    play.answers = std::move(answers);
    // A failed assertion returns from this helper only; the calling test records the failure and
    // goes on to its next step.
    ASSERT_TRUE(run.chat.PlayDialogue(play));
}

TEST(CoinsAndSkinsTest, AWinEarnsCoinsThatBuyASkinWhichTheNextRunStillWears) {
    // Declared outside the block below, so the folder is still there when the second run opens on
    // it.
    TempFolder data;
    {
        GameRun run(data.Path());
        const ScreenReader& screen = run.driver.screen();
        ASSERT_TRUE(run.driver.StepUntil([&] { return run.Coins() == "0"; }, 600, "the coin counter at 0"));
        ASSERT_TRUE(screen.IsShown("Player/Model/PlayerLookClassic(Clone)")) << "the free skin is worn first";
        Play(run, {"Who are you?", "Sounds fair.", "When do I start?"});

        ASSERT_TRUE(run.driver.DragToward("Baker", 1.5f));
        // The wait is over once the ring no longer gives a fill amount, not at a particular value.
        ASSERT_TRUE(run.driver.StepUntil([&] { return !screen.FillAmountOf("Baker/Ring Canvas/Ring"); }, 120,
                                         "the ring of Baker to fill"));
        Play(run, {"I can make it rise.", "Yes, and?", "His loaves could burn."});

        // The icon lands on the character counter, then coins fly up from the player and the
        // balance rolls up as they arrive.
        bool sawCoinFlying = false;
        std::set<std::string> shown;
        ASSERT_TRUE(run.driver.StepUntil(
            [&] {
                // The condition doubles as a recorder: each time it is checked it notes whether a
                // coin is in flight and which amount is shown. Both pass before the balance
                // reaches 10, so looking afterwards would be too late.
                sawCoinFlying = sawCoinFlying || screen.IsShown("Player/CoinVisual(Clone)");
                shown.insert(run.Coins());
                return run.Coins() == "10";
            },
            10 * 60, "the coin counter to roll to 10"));
        EXPECT_TRUE(sawCoinFlying);
        // The start and end amounts, "0" and "10", already make two, so a third is needed to show
        // that the counter did not jump.
        EXPECT_GT(shown.size(), 2u) << "the counter rolls through values between 0 and 10";

        ASSERT_TRUE(run.driver.Tap("Shop Button"));
        ASSERT_TRUE(run.driver.StepUntil(
            [&] { return screen.IsShown("Shop Interface/Shop Panel/Crimson/Buy"); }, 120, "the skin shop"));
        EXPECT_EQ(screen.TextOf("Shop Interface/Shop Panel/Crimson/Price"), "10 coins");
        // The skin that costs too much is tapped first, on purpose: the 10 coins must still be
        // there for the crimson one, whose purchase then brings the balance to 0.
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
        EXPECT_TRUE(run.engine.Errors().empty()) << run.engine.Errors().front();
    }
    // The first run has ended with its block, so this one starts with a new engine and knows only
    // what was saved.
    GameRun again(data.Path());
    const ScreenReader& screen = again.driver.screen();
    ASSERT_TRUE(
        again.driver.StepUntil([&] { return screen.IsShown("Player/Model/PlayerLookCrimson(Clone)"); }, 600,
                               "the crimson skin worn again after a restart"));
    EXPECT_FALSE(screen.IsShown("Player/Model/PlayerLookClassic(Clone)"));
    ASSERT_TRUE(again.driver.StepUntil([&] { return again.Coins() == "0"; }, 120, "the balance kept at 0"));
    // Choosing the crimson skin again in the shop costs nothing: it is bought.
    ASSERT_TRUE(again.driver.Tap("Shop Button"));
    ASSERT_TRUE(again.driver.StepUntil(
        [&] { return screen.IsShown("Shop Interface/Shop Panel/Classic/Buy"); }, 120, "the skin shop"));
    // The crimson skin is already on after the restart, so another one is put on first; otherwise
    // the wait for crimson below would pass without the tap doing anything.
    ASSERT_TRUE(again.driver.Tap("Shop Interface/Shop Panel/Classic/Buy"));
    ASSERT_TRUE(again.driver.StepUntil(
        [&] { return screen.IsShown("Player/Model/PlayerLookClassic(Clone)"); }, 60, "the free skin worn"));
    ASSERT_TRUE(again.driver.Tap("Shop Interface/Shop Panel/Crimson/Buy"));
    ASSERT_TRUE(
        again.driver.StepUntil([&] { return screen.IsShown("Player/Model/PlayerLookCrimson(Clone)"); }, 60,
                               "the bought skin worn again"));
    // With 0 coins the price of 10 could not have been paid, so the skin coming back already shows
    // that none was asked.
    EXPECT_EQ(again.Coins(), "0");
}

// The shop reads each skin against the balance: the free skin worn, a price the balance covers, a
// price it does not (in the short colour, and a tap says so), then, once bought, owned and worn.
TEST(CoinsAndSkinsTest, TheShopShowsPricesAgainstTheBalanceAndOwnedAndWornSkins) {
    TempFolder data;
    GameRun run(data.Path());
    const ScreenReader& screen = run.driver.screen();
    Play(run, {"Who are you?", "Sounds fair.", "When do I start?"});
    ASSERT_TRUE(run.driver.DragToward("Baker", 1.5f));
    ASSERT_TRUE(run.driver.StepUntil([&] { return !screen.FillAmountOf("Baker/Ring Canvas/Ring"); }, 120,
                                     "the ring of Baker to fill"));
    Play(run, {"I can make it rise.", "Yes, and?", "His loaves could burn."});
    // The shop is opened only once the balance has finished rolling, because the rows below are
    // judged against exactly 10 coins.
    ASSERT_TRUE(run.driver.StepUntil([&] { return run.Coins() == "10"; }, 10 * 60, "10 coins"));

    ASSERT_TRUE(run.driver.Tap("Shop Button"));
    const std::string panel = "Shop Interface/Shop Panel/";
    ASSERT_TRUE(
        run.driver.StepUntil([&] { return screen.IsShown(panel + "Golden/Buy"); }, 120, "the skin shop"));
    run.driver.Step();
    struct Row {
        std::string skin, price, label;
    };
    // Reads the three rows in a fixed order, with "?" for a text that is not there, so a missing
    // row shows up as a mismatch.
    auto rows = [&] {
        std::vector<Row> shown;
        for (const char* skin : {"Classic", "Crimson", "Golden"}) {
            shown.push_back({skin, screen.TextOf(panel + skin + "/Price").value_or("?"),
                             screen.TextOf(panel + skin + "/Buy/Label").value_or("?")});
        }
        return shown;
    };
    // The path must lead to an object with a Text; neither is checked before use.
    auto text = [&](const std::string& path) -> const Text& {
        return *screen.FindObject(panel + path)->GetComponent<Text>();
    };
    // Compares by position, so the expected rows must be in the order Classic, Crimson, Golden and
    // no more than three. The skin's name only labels a failure.
    auto expectRows = [&](const std::vector<Row>& expected) {
        const std::vector<Row> shown = rows();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(shown[i].price, expected[i].price) << expected[i].skin;
            EXPECT_EQ(shown[i].label, expected[i].label) << expected[i].skin;
        }
    };
    expectRows(
        {{"Classic", "Worn", "Wearing"}, {"Crimson", "10 coins", "Buy"}, {"Golden", "40 coins", "Buy"}});
    EXPECT_NE(text("Golden/Price").color(), text("Crimson/Price").color()) << "40 coins are short of 10";
    EXPECT_FALSE(screen.IsShown(panel + "Notice"));

    ASSERT_TRUE(run.driver.Tap(panel + "Golden/Buy"));
    // 40 coins less the 10 in hand leaves 30. The notice is read with no further step, so it must
    // be up when Tap returns.
    EXPECT_EQ(screen.TextOf(panel + "Notice"), "Not enough coins: 30 more needed");
    // A refused purchase changes nothing: the same rows as before the tap.
    expectRows(
        {{"Classic", "Worn", "Wearing"}, {"Crimson", "10 coins", "Buy"}, {"Golden", "40 coins", "Buy"}});
    // Waits the notice out, so that the check after the next purchase cannot meet this one.
    ASSERT_TRUE(
        run.driver.StepUntil([&] { return !screen.IsShown(panel + "Notice"); }, 4 * 60, "the notice to go"));

    ASSERT_TRUE(run.driver.Tap(panel + "Crimson/Buy"));
    run.driver.Step();
    // Buying also puts the skin on, and the one worn before falls back to owned.
    expectRows({{"Classic", "Owned", "Wear"}, {"Crimson", "Worn", "Wearing"}, {"Golden", "40 coins", "Buy"}});
    EXPECT_FALSE(screen.IsShown(panel + "Notice"));
    ASSERT_TRUE(run.driver.Tap(panel + "Classic/Buy"));
    run.driver.Step();
    expectRows({{"Classic", "Worn", "Wearing"}, {"Crimson", "Owned", "Wear"}, {"Golden", "40 coins", "Buy"}});
    EXPECT_TRUE(run.engine.Errors().empty()) << run.engine.Errors().front();
}

// The coins one won character earns on level 1, as its scene gives them (coins x value per coin).
int Level1RewardPerWin() {
    const nlohmann::json scene =
        nlohmann::json::parse(ReadTestFile(PACTUM_SOURCE_DIR "/content/scenes/Level1.json"));
    // Stays -1 when the scene has no CoinReward, which the caller's check for a positive reward
    // turns into a failure.
    int reward = -1;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
        if (node.is_object() && node.value("type", "") == "CoinReward") {
            // A node with _coins 5 and _valuePerCoin 2 gives 10, and a field left out counts as 0.
            // The "fields" object itself must be present, since it is read from a const node. With
            // several rewards in the scene the last one visited is returned.
            reward = node["fields"].value("_coins", 0) * node["fields"].value("_valuePerCoin", 0);
        }
        if (node.is_object() || node.is_array()) {
            // Iterating a JSON object goes through its values, so one loop serves objects and
            // arrays alike and reaches a reward at any depth.
            for (const nlohmann::json& child : node) {
                visit(child);
            }
        }
    };
    visit(scene);
    return reward;
}

// The level changes about a second after the last character is done, while its coins still fly:
// every one of them is in the balance the next start shows.
TEST(CoinsAndSkinsTest, TheBotsWinsOnALevelAreAllInTheSavedBalance) {
    const int reward = Level1RewardPerWin();
    ASSERT_GT(reward, 0);
    TempFolder data;
    int wins = 0;
    {
        GameRun run(data.Path());
        AutoplayOptions options;
        // Has to stay at one level, since the reward per win was read from Level1 alone.
        options.levels = 1;
        const AutoplayResult result = AutoplayBot(run.driver, options).Run();
        ASSERT_TRUE(result.ok) << result.failure;
        for (const std::string& line : result.transcript) {
            // Counts wins by the bot's wording, one for each transcript line that holds this text.
            wins += line.find(": won; counter") != std::string::npos ? 1 : 0;
        }
        EXPECT_TRUE(run.engine.Errors().empty()) << run.engine.Errors().front();
    }
    // With no wins the expected balance would be "0", which a start without any saved coins could
    // show too.
    ASSERT_GT(wins, 0);
    GameRun again(data.Path());
    // The whole sum as text: 3 wins at 10 coins each must show "30".
    const std::string expected = std::to_string(wins * reward);
    EXPECT_TRUE(again.driver.StepUntil([&] { return again.Coins() == expected; }, 600,
                                       "the counter at " + expected + " after the restart"))
        << "the counter shows " << again.Coins();
}

}  // namespace
