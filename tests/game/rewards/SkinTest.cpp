/*
 * Checks how skins are bought, chosen, locked again and saved, on a small list built in code. Shop
 * creates the skins, one coin balance and one choice variable in the engine's asset database,
 * wires them together and logs unlock changes as short strings. The tests call Unlock, Select or
 * SetValue, then compare the balance, that log, the saved keys and the engine's messages. The last
 * test builds two engines in turn over one data folder, so that what the first saved is all the
 * second can know.
 */
#include "game/rewards/Skin.h"

#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/data/Asset.h"
#include "engine/data/SavePrefs.h"
#include "engine/data/SavedStores.h"
#include "engine/data/TypeRegistry.h"

#include "game/rewards/SkinVariable.h"
#include "game/variables/IntVariable.h"

#include "tests/engine/data/TempFolder.h"
#include "tests/support/TestClips.h"
#include "tests/support/TestEngine.h"

namespace {

// Three skins on one list: Classic (free), Red (50 coins) and Gold (120 coins).
struct Shop {
    explicit Shop(TestEngine& engine) {
        AssetDatabase& assets = engine.Module<AssetDatabase>();
        coins = &assets.Create<IntVariable>("Coins");
        chosen = &assets.Create<SkinVariable>("PlayerSkin");
        // The order here is the index used everywhere else: 0 is Classic, 1 is Red, 2 is Gold.
        // Both operator[] and the saved choice count by it, so a skin put in the middle would
        // shift the expected numbers.
        for (auto [name, cost, free] :
             {std::tuple{"Classic", 0, true}, {"Red", 50, false}, {"Gold", 120, false}}) {
            Skin& skin = assets.Create<Skin>(name);
            skin._cost = IntReference(cost);
            skin._unlockedByDefault = free;
            skin._purchaseCurrency = coins;
            skin._selectedSkin = chosen;
            // The handler keeps `this` and the skin by reference, so a Shop has to stay at the
            // address where it was built while its skins can still raise the event.
            skin.EventIsUnlockedChanged += HandlerList<bool, bool>([this, &skin](bool from, bool to) {
                // Name, state before, state after: a purchase of Red is logged as "Red:01" and a
                // reset as "Red:10".
                events.push_back(skin.Name() + ":" + (from ? "1" : "0") + (to ? "1" : "0"));
            });
            chosen->_skins.push_back(&skin);
        }
    }
    // `at` throws on an index outside the list; a negative one becomes a huge size_t in the cast
    // and throws as well.
    Skin& operator[](int index) { return *chosen->_skins.at(static_cast<std::size_t>(index)); }

    IntVariable* coins = nullptr;
    SkinVariable* chosen = nullptr;
    std::vector<std::string> events;
};

class SkinTest : public ::testing::Test {
protected:
    TestEngine engine;
    // Must stay below `engine`: members are built in order of declaration, and Shop creates its
    // assets in that engine.
    Shop shop{engine};
};

// One purchase attempt. `skin` is an index into the Shop, and `name` becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct BuyCase {
    const char* name;
    int balance;
    int skin;
    bool bought;
    int balanceAfter;
    std::vector<std::string> events;
};

class SkinBuyTest : public SkinTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(SkinBuyTest, BuysOnlyWhatIsNotBoughtAndAffordable) {
    const BuyCase& c = GetParam();
    shop.coins->SetValue(c.balance);
    EXPECT_EQ(shop[c.skin].Unlock(), c.bought);
    EXPECT_EQ(shop.coins->Value(), c.balanceAfter);
    // The free skin is the case where the two differ: Unlock returns false because there is
    // nothing to buy, yet IsUnlocked is true by default.
    EXPECT_EQ(shop[c.skin].IsUnlocked(), c.bought || shop[c.skin]._unlockedByDefault);
    EXPECT_EQ(shop.events, c.events);
    // Only a purchase writes the key, for example SKIN_Red_UNLOCKED. A free skin or a refused
    // purchase leaves no trace in the saved data.
    EXPECT_EQ(SavePrefs::HasKey("SKIN_" + shop[c.skin].Name() + "_UNLOCKED"), c.bought);
}

// The costs are 50 for Red and 120 for Gold, so the cases sit on the boundary: 50 - 50 leaves 0
// and still buys, 200 - 120 leaves 80, and 119 is refused with the balance untouched.
INSTANTIATE_TEST_SUITE_P(Cases, SkinBuyTest,
                         ::testing::Values(BuyCase{"ExactlyTheCost", 50, 1, true, 0, {"Red:01"}},
                                           BuyCase{"MoreThanTheCost", 200, 2, true, 80, {"Gold:01"}},
                                           BuyCase{"OneCoinShort", 119, 2, false, 119, {}},
                                           BuyCase{"FreeSkinIsNotChargedAgain", 100, 0, false, 100, {}}),
                         [](const auto& param) { return std::string(param.param.name); });

// The shop button (Unlock then Select, through scene events) sounds like what it did.
TEST_F(SkinTest, TheShopButtonSoundsBoughtNotEnoughOrChosen) {
    AssetDatabase& assets = engine.Module<AssetDatabase>();
    for (const char* name : {"Bought", "NotEnough", "Chosen"}) {
        CreateTestClip(engine, name, 0.1f);
    }
    for (int i = 0; i < 3; ++i) {
        shop[i]._boughtSound = assets.Find<AudioClip>("Bought");
        shop[i]._notEnoughSound = assets.Find<AudioClip>("NotEnough");
        shop[i]._chosenSound = assets.Find<AudioClip>("Chosen");
    }
    engine.Module<TypeRegistry>().Add<Skin>("Skin");
    const MethodInfo* unlock = engine.Module<TypeRegistry>().Find("Skin")->FindMethod("Unlock");
    ASSERT_NE(unlock, nullptr);
    struct Row {
        int balance;
        int skin;
        const char* heard;
    };
    // The rows share one shop and depend on their order. Ten coins do not cover Red, 50 buy it,
    // and the third row can choose it with 0 coins only because the second row bought it. Classic
    // is free, so it goes straight to being chosen.
    const Row rows[] = {{10, 1, "NotEnough"}, {50, 1, "Bought"}, {0, 1, "Chosen"}, {0, 0, "Chosen"}};
    AudioModule& audio = engine.Module<AudioModule>();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.balance) + " coins, skin " + std::to_string(row.skin));
        // No frames pass between rows, so the sound of the row before would still be playing and
        // would spoil the count of one.
        audio.StopAll();
        shop.coins->SetValue(row.balance);
        unlock->invoke(shop[row.skin], nullptr);
        ASSERT_EQ(audio.PlayingCount(), 1);
        EXPECT_EQ(audio.voices()[0].clip->Name(), row.heard);
    }
}

TEST_F(SkinTest, BuyingTwiceChargesOnce) {
    shop.coins->SetValue(200);
    EXPECT_TRUE(shop[1].Unlock());
    // The 150 coins left would pay for Red again, so this refusal comes from the skin being owned
    // and not from the balance.
    EXPECT_FALSE(shop[1].Unlock());
    EXPECT_EQ(shop.coins->Value(), 150);
    EXPECT_EQ(shop.events, (std::vector<std::string>{"Red:01"}));
}

TEST_F(SkinTest, ALockedSkinCannotBeChosenAndABoughtOneCan) {
    EXPECT_EQ(shop.chosen->Value(), &shop[0]) << "no saved index: the first skin";
    EXPECT_FALSE(shop[2].Select());
    EXPECT_EQ(shop.chosen->Value(), &shop[0]);
    // No coins were ever set in this test: a forced unlock asks for no payment.
    shop[2].ForceUnlock();
    EXPECT_TRUE(shop[2].IsUnlocked());
    EXPECT_TRUE(shop.events.empty()) << "a forced unlock raises nothing";
    EXPECT_TRUE(shop[2].Select());
    EXPECT_EQ(shop.chosen->Value(), &shop[2]);
    // The choice is saved as the skin's place in the list, under a key that ends with the
    // variable's own name.
    EXPECT_EQ(SavePrefs::GetInt("PREFS_SKINPlayerSkin"), 2);
}

TEST_F(SkinTest, ChoosingTheChosenSkinSavesAndRaisesNothingAndAStrangerIsRefused) {
    int changes = 0;
    shop.chosen->EventValueChanged += HandlerList<Skin*, Skin*>([&](Skin*, Skin*) { ++changes; });
    // With nothing saved the value already reads as the first skin, so setting it is no change: no
    // event is raised and no index is written.
    shop.chosen->SetValue(&shop[0]);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(SavePrefs::HasKey("PREFS_SKINPlayerSkin"));

    // A real skin asset, but not in the variable's list, so it has no index that could be saved.
    // The choice stays as it was and one error names both assets.
    Skin& stranger = engine.Module<AssetDatabase>().Create<Skin>("Stranger");
    shop.chosen->SetValue(&stranger);
    EXPECT_EQ(shop.chosen->Value(), &shop[0]);
    ASSERT_EQ(engine.Errors().size(), 1u);
    EXPECT_NE(engine.Errors()[0].find("Skin Stranger (Skin) not found in PlayerSkin (SkinVariable)"),
              std::string::npos)
        << engine.Errors()[0];
}

TEST_F(SkinTest, ASavedIndexOutsideTheListFallsBackToTheFirstSkinWithOneLogLine) {
    // -1 too: it once passed for the "nothing reported yet" marker and fell back silently.
    const int indices[] = {7, -1, INT_MIN};
    std::size_t told = 0;
    for (const int index : indices) {
        SCOPED_TRACE(index);
        SavePrefs::SetInt("PREFS_SKINPlayerSkin", index);
        EXPECT_EQ(shop.chosen->Value(), &shop[0]);
        // The second read gives the same fallback without a second warning; `told` grows by one
        // per index, not per read.
        EXPECT_EQ(shop.chosen->Value(), &shop[0]);
        ASSERT_EQ(engine.Warnings().size(), ++told);
        EXPECT_NE(engine.Warnings().back().find("saved skin index " + std::to_string(index)),
                  std::string::npos);
    }
}

TEST_F(SkinTest, ResetForgetsAPurchase) {
    shop.coins->SetValue(50);
    shop[1].Unlock();
    shop[1].ResetLocked();
    EXPECT_FALSE(shop[1].IsUnlocked());
    shop[1].ResetLocked();  // already locked: nothing
    // The purchase and the first reset each raise one event; the second reset finds the skin
    // locked and adds none.
    EXPECT_EQ(shop.events, (std::vector<std::string>{"Red:01", "Red:10"}));
}

TEST(SkinSaved, APurchaseAndAChoiceOutliveTheEngine) {
    TempFolder temp;
    const std::string folder = temp.Path();
    {
        // The inner scope ends the first engine before the second one opens the same folder, so
        // nothing can be carried over in memory.
        TestEngine engine;
        engine.Module<SavedStores>().SetDataFolder(folder);
        Shop shop(engine);
        shop.coins->SetValue(60);
        ASSERT_TRUE(shop[1].Unlock());
        ASSERT_TRUE(shop[1].Select());
    }
    TestEngine engine;
    engine.Module<SavedStores>().SetDataFolder(folder);
    // These are new assets with the same names. The saved keys are built from names, which is how
    // the new Red finds the purchase made by the old one.
    Shop shop(engine);
    EXPECT_TRUE(shop[1].IsUnlocked());
    EXPECT_FALSE(shop[2].IsUnlocked());
    EXPECT_EQ(shop.chosen->Value(), &shop[1]);
}

}  // namespace
