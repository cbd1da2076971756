/*
 * Checks variables that keep their value in a preference store, by running the game twice on the
 * same folder and reading the stores directly. Each run owns an engine; its variables are created,
 * set up and then enabled, which is when the stored value is picked up. The int and the bool use
 * different stores, key spellings and reset behaviour, and the tests pin down these differences.
 * The last test covers which links the utility object passes on to the launcher.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Asset.h"
#include "engine/data/EnginePrefs.h"
#include "engine/data/SavePrefs.h"
#include "engine/data/SavedStores.h"
#include "engine/services/UrlOpener.h"

#include "game/variables/PlayerPrefsBoolVariable.h"
#include "game/variables/SavedIntVariable.h"
#include "game/variables/StringVariable.h"
#include "game/variables/UtilityObject.h"

#include "tests/support/TestEngine.h"

namespace {

// One run of the game on a saved folder that outlives it.
struct GameRun {
    // The engine member already exists when this body runs. The folder is set here so that it is
    // known before the first Load enables a variable.
    explicit GameRun(const std::string& folder) { engine->Module<SavedStores>().SetDataFolder(folder); }
    template <class V>
    V& Load(const std::string& name, auto setUp) {
        // Create, setUp and Enable must stay in this order: a default value set after enabling
        // would come too late for the variable's first load.
        auto& variable = engine->Module<AssetDatabase>().Create<V>(name);
        setUp(variable);
        engine->Module<AssetDatabase>().Enable(variable);
        return variable;
    }
    std::unique_ptr<TestEngine> engine = std::make_unique<TestEngine>();
};

class PersistedVariableTest : public ::testing::Test {
protected:
    PersistedVariableTest() {
        // The seed and test name keep the tests of this fixture from sharing a folder.
        folder = (std::filesystem::temp_directory_path() /
                  ("pactum-persisted-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string();
        // Clears what an aborted earlier run may have left, since a stored value would change the
        // first read.
        std::filesystem::remove_all(folder);
    }
    ~PersistedVariableTest() override { std::filesystem::remove_all(folder); }
    std::string folder;
};

TEST_F(PersistedVariableTest, SavedIntSurvivesARestart) {
    {
        // Lives only to the end of this block, so its engine is gone before the second run opens
        // the same folder.
        GameRun run(folder);
        auto& coins = run.Load<SavedIntVariable>("Coins", [](SavedIntVariable&) {});
        EXPECT_EQ(coins.Value(), 0);
        std::vector<std::pair<int, int>> changes;
        coins.EventValueChanged += [&](int o, int n) {
            changes.emplace_back(o, n);
        };
        coins.Add(5);
        // The fallback of -1 tells a missing key from a stored value. The key keeps the case of
        // the asset's name.
        EXPECT_EQ(SavePrefs::GetInt("PREFS_Coins", -1), 5);
        EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 5}}));
        // The value already stored neither writes nor notifies.
        coins.SetValue(5);
        EXPECT_EQ(changes.size(), 1u);
    }
    GameRun again(folder);
    // The default of 3 differs from the stored 5, so the next check shows that the store wins over
    // the default.
    auto& coins = again.Load<SavedIntVariable>("Coins", [](SavedIntVariable& v) { v._defaultValue = 3; });
    EXPECT_EQ(coins._value, 5);
    std::vector<std::pair<int, int>> changes;
    coins.EventValueChanged += [&](int o, int n) {
        changes.emplace_back(o, n);
    };
    coins.Add(2);
    // Goes to 0 and not to the default of 3, stores that 0 and notifies like any other change.
    coins.Reset();
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{5, 7}, {7, 0}}));
    EXPECT_EQ(SavePrefs::GetInt("PREFS_Coins", -1), 0);
}

TEST_F(PersistedVariableTest, PlayerPrefsBoolUsesTheUpperCaseKeyAndSignedInts) {
    {
        GameRun run(folder);
        auto& haptics = run.Load<PlayerPrefsBoolVariable>(
            "Haptics", [](PlayerPrefsBoolVariable& v) { v._defaultValue = true; });
        EXPECT_EQ(haptics.Key(), "PREFS_HAPTICS");
        EXPECT_TRUE(haptics.Value());
        haptics.SetValue(false);
        // False is stored as -1 and true as 1, so the fallback of 0 here could not be mistaken for
        // either.
        EXPECT_EQ(EnginePrefs::GetInt("PREFS_HAPTICS", 0), -1);
        EXPECT_FALSE(SavePrefs::HasKey("PREFS_HAPTICS"));
    }
    GameRun again(folder);
    auto& haptics = again.Load<PlayerPrefsBoolVariable>(
        "Haptics", [](PlayerPrefsBoolVariable& v) { v._defaultValue = true; });
    EXPECT_FALSE(haptics._value);
    // Written behind the variable's back: Value() reads the store again, and only the positive
    // number counts as true among -1, 0 and 7.
    EnginePrefs::SetInt("PREFS_HAPTICS", 0);
    EXPECT_FALSE(haptics.Value());
    EnginePrefs::SetInt("PREFS_HAPTICS", 7);
    EXPECT_TRUE(haptics.Value());

    EnginePrefs::SetInt("PREFS_HAPTICS", -1);
    int notified = 0;
    haptics.EventValueChanged += [&](bool, bool) {
        ++notified;
    };
    haptics.Toggle();
    EXPECT_EQ(EnginePrefs::GetInt("PREFS_HAPTICS", 0), 1);
    // Unlike the saved int, this removes the key, leaves the value at the default of true and
    // notifies nobody; the one notification counted comes from Toggle.
    haptics.Reset();
    EXPECT_FALSE(EnginePrefs::HasKey("PREFS_HAPTICS"));
    EXPECT_TRUE(haptics._value);
    EXPECT_EQ(notified, 1);
}

TEST_F(PersistedVariableTest, DeleteAllPrefsClearsBothStoresAndNotifiesNobody) {
    GameRun run(folder);
    auto& coins = run.Load<SavedIntVariable>("Coins", [](SavedIntVariable&) {});
    auto& music = run.Load<PlayerPrefsBoolVariable>("Music", [](PlayerPrefsBoolVariable&) {});
    coins.SetValue(9);
    music.SetValue(true);
    // A key that belongs to no variable, to show that the whole store is emptied.
    SavePrefs::SetString("Other", "x");
    // Counting starts after the two writes above, so only the deletion could raise it.
    int notified = 0;
    coins.EventValueChanged += [&](int, int) {
        ++notified;
    };
    music.EventValueChanged += [&](bool, bool) {
        ++notified;
    };
    auto& utility = run.engine->Module<AssetDatabase>().Create<UtilityObject>("Utility");
    utility.DeleteAllPrefs();
    EXPECT_FALSE(SavePrefs::HasKey("PREFS_Coins"));
    EXPECT_FALSE(SavePrefs::HasKey("Other"));
    EXPECT_FALSE(EnginePrefs::HasKey("PREFS_MUSIC"));
    EXPECT_EQ(coins.Value(), 0);
    EXPECT_FALSE(music.Value());
    EXPECT_EQ(notified, 0);
    // The bool still compares with its stale in-memory value: assigning it again writes nothing.
    music.SetValue(true);
    EXPECT_FALSE(EnginePrefs::HasKey("PREFS_MUSIC"));
}

TEST(UtilityObjectTest, OpensOnlyWebLinksAsOneArgument) {
    TestEngine engine;
    std::vector<std::string> launched;
    // Takes the place of the real launcher: it records each link and reports success, so nothing
    // is opened.
    engine.Module<UrlOpener>().SetLauncher([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    auto& utility = engine.Module<AssetDatabase>().Create<UtilityObject>("Utility");
    auto& link = engine.Module<AssetDatabase>().Create<StringVariable>("Link");
    // The characters & and $( ) mean something to a shell. The link must reach the launcher
    // unchanged as one string.
    link._value = "https://example.com/a?b=c&d=$(reboot)";
    utility.OpenUrl(&link);
    // The scheme is matched without regard to case, and the text is passed on as written.
    utility.OpenURL("HTTP://example.com");
    // Refused in turn: two other schemes, a link without a host, one with a space, a text shaped
    // like a command line option, and an empty text.
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "https://", "http://a b", "-h", ""}) {
        utility.OpenURL(refused);
    }
    utility.OpenUrl(nullptr);
    EXPECT_EQ(launched,
              (std::vector<std::string>{"https://example.com/a?b=c&d=$(reboot)", "HTTP://example.com"}));
    const std::vector<std::string> errors = engine.Errors();
    // Stops the test on a wrong count, so that errors[0] below is not read from an empty list.
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[0],
              "UrlOpener: refused to open \"file:///etc/passwd\": only http and https links are opened");
}

}  // namespace
