#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Culture.h"
#include "engine/data/Asset.h"
#include "engine/data/Prefab.h"
#include "engine/ui/Text.h"

#include "game/rewards/CoinDoober.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/CounterReferenceBehaviour.h"
#include "game/variables/IntVariable.h"

#include "tests/support/TestEngine.h"

namespace {

class CounterTest : public ::testing::Test {
protected:
    // A counter of `coins` whose roll lasts one second per 150 coins of change (keys on the
    // multiples of 150, so the cases below read the curve exactly at a key).
    CounterReferenceBehaviour& MakeCounter(
        int balance, AnimationCurve curve = AnimationCurve({{0, 0}, {150, 1}, {300, 2}, {1000, 1}})) {
        coins._value = balance;
        GameObject& object = engine.Create("Coin Counter");
        // The object is off while the counter is wired up and on again at the end, so the counter
        // is first enabled with its variable, text and curve in place.
        object.SetActive(false);
        text = &object.AddComponent<Text>();
        auto& counter = object.AddComponent<CounterReferenceBehaviour>();
        counter._reference._variable = &coins;
        counter._text = *text;
        counter._animationTimeByDifference = std::move(curve);
        object.SetActive(true);
        return counter;
    }
    std::string Shown() const { return text->text(); }

    TestEngine engine;
    IntVariable& coins = engine.Module<AssetDatabase>().Create<IntVariable>("Coins");
    Text* text = nullptr;
};

TEST_F(CounterTest, FirstEnableRollsFromZeroInTheCurvesValueAtZero) {
    MakeCounter(40);
    engine.StepFrames(1);
    EXPECT_EQ(Shown(), "40") << "a curve value of 0 at 0 shows the balance at once";
}

TEST_F(CounterTest, AChangeRollsForTheCurvesValueAtTheSizeOfTheChangeWithGroupSeparators) {
    // Fixes the group separator to a comma, whatever the culture of the machine that runs the
    // test.
    CultureScope english(Culture::Invariant());
    CounterReferenceBehaviour& counter = MakeCounter(1000);
    // The first roll reads the curve at 0, not at 1000, so it takes no time and one frame is
    // enough.
    engine.StepFrames(1);
    ASSERT_EQ(Shown(), "1,000");
    coins.SetValue(1150);  // a change of 150: one second
    engine.StepFrames(30);
    // Half way through, just the range is checked, so the shape of the roll stays free.
    EXPECT_GT(counter.CurrentValue(), 1000);
    EXPECT_LT(counter.CurrentValue(), 1150);
    engine.StepFrames(30);
    EXPECT_EQ(Shown(), "1,150") << "the roll ends with the one-second wait that began with it";
    // The roll changes what is shown and never the variable itself.
    EXPECT_EQ(coins.Value(), 1150);
}

TEST_F(CounterTest, AChangeDuringARollCarriesOnFromTheNumberShown) {
    CounterReferenceBehaviour& counter = MakeCounter(0);
    engine.StepFrames(1);
    coins.SetValue(300);  // two seconds
    engine.StepFrames(60);
    const int midway = counter.CurrentValue();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 300);
    // The length comes from the step of the variable, 300 to 150, while the starting point is the
    // number on display.
    coins.SetValue(150);  // a change of 150 from 300: one second, from the number shown
    engine.StepFrames(1);
    EXPECT_LE(std::abs(counter.CurrentValue() - midway), 10) << "no jump back to 300 or to 0";
    engine.StepFrames(60);
    EXPECT_EQ(Shown(), "150");
}

TEST_F(CounterTest, AValueBelowTheMinimumIsWrittenBackAndTheDisplayRollsToIt) {
    CounterReferenceBehaviour& counter = MakeCounter(20);
    counter._minValue = 0;
    engine.StepFrames(1);
    coins.SetValue(-5);
    // No frame has run: the minimum is written back before the setting call returns.
    EXPECT_EQ(coins.Value(), 0);
    engine.StepFrames(120);
    EXPECT_EQ(Shown(), "0");
    coins.SetValue(0);  // equal to the minimum is accepted as it is
    EXPECT_EQ(coins.Value(), 0);
}

// A source and a target 10 units apart; the coin template is a bare object.
class CoinDooberTest : public ::testing::Test {
protected:
    CoinDooberTest() : coinPrefab("Coin", engine) {
        coinPrefab.SetRoot(&coinPrefab.templateScene().CreateGameObject("Coin"));
        source.transform().SetPosition({0, 0, 0});
        target.transform().SetPosition({10, 0, 0});
        doober = &engine.Create("Coins").AddComponent<Common::Animations::CoinDoober>();
        doober->_coinPrefab = &coinPrefab;
        // Must be set before the frame below, in which the doober makes its wait from it.
        doober->_coinsCollectionInterval = 0.2f;
        engine.StepFrames(1);  // the doober starts: its wait is made
    }

    TestEngine engine;
    Prefab coinPrefab;
    GameObject& source = engine.Create("Source");
    GameObject& target = engine.Create("Target");
    Common::Animations::CoinDoober* doober = nullptr;
};

TEST_F(CoinDooberTest, CoinsLeaveAtEachIntervalAndLandHalfASecondLater) {
    std::vector<int> madeAt;
    std::vector<int> landedAt;
    int completedAt = -1;
    int frame = 0;
    doober->DooberCoins(source.transform(), target.transform(), 3,
                        HandlerList<>([&] { landedAt.push_back(frame); }),
                        HandlerList<>([&] { completedAt = frame; }));
    // The first coin is made inside the call itself, which is why frame 0 is entered by hand. If
    // it came later, it would add a further entry and the comparison would fail.
    int made = source.transform().childCount();
    madeAt.push_back(0);
    for (frame = 1; frame <= 60; ++frame) {
        engine.StepFrames(1);
        // Children of the source: coins made and not yet destroyed; a new one shows as one more
        // than the frame before, less those that landed this frame.
        const int now = source.transform().childCount();
        const int landedThisFrame = static_cast<int>(std::count(landedAt.begin(), landedAt.end(), frame));
        // At frame 12 there are two children after one, so a coin was made. At frame 30 there are
        // two after three, but one landed, and 2 + 1 is not more than 3.
        if (now + landedThisFrame > made) {
            madeAt.push_back(frame);
        }
        made = now;
    }
    EXPECT_EQ(madeAt, (std::vector<int>{0, 12, 24})) << "at 0, 0.2 and 0.4 s";
    // Three coins at 0.2 seconds are 0.6 seconds, or 36 frames; the last coin lands at frame 54.
    EXPECT_EQ(completedAt, 36) << "amount x interval after the start, not when the last coin lands";
    EXPECT_EQ(landedAt, (std::vector<int>{30, 42, 54})) << "0.5, 0.7 and 0.9 s";
}

TEST_F(CoinDooberTest, ACoinFliesToWhereTheTargetWasWhenItLeft) {
    GameObject* coin = nullptr;
    doober->DooberCoins(source.transform(), target.transform(), 1);
    coin = &source.transform().GetChild(0).gameObject();
    target.transform().SetPosition({0, 10, 0});
    // One frame before the landing at frame 30, so the coin still exists. At an even speed it
    // would be at 9.67, outside the tolerance, so the flight has to slow down towards its end.
    engine.StepFrames(29);
    EXPECT_NEAR(coin->transform().position().x, 10.0f, 0.05f);
    // The target now stands at a height of 10; a coin that followed it would have left 0.
    EXPECT_NEAR(coin->transform().position().y, 0.0f, 1e-4f);
}

TEST_F(CoinDooberTest, NoCoinsCompleteAtOnce) {
    bool completed = false;
    doober->DooberCoins(source.transform(), target.transform(), 0, {},
                        HandlerList<>([&] { completed = true; }));
    // Completion comes inside the call, without a frame, so a caller waiting for it is not left
    // hanging when there is nothing to send.
    EXPECT_TRUE(completed);
    EXPECT_EQ(source.transform().childCount(), 0);
}

// A reward of 5 coins worth 2 each, flown by the doober from the source to the target.
class CoinRewardTest : public CoinDooberTest {
protected:
    CoinRewardTest() {
        reward = &doober->gameObject().AddComponent<CoinReward>();
        reward->_coinDoober = *doober;
        reward->_source._value = Handle<Transform>(source.transform());
        reward->_target = Handle<Transform>(target.transform());
        reward->_balance = &balance;
    }

    IntVariable& balance = engine.Module<AssetDatabase>().Create<IntVariable>("Coins");
    CoinReward* reward = nullptr;
};

TEST_F(CoinRewardTest, CoinsStillFlyingWhenTheRewardEndsArePaidOnceAndNoneTwice) {
    reward->Reward();
    engine.StepFrames(45);  // 0.75 s: two coins landed, three in flight or not yet sent
    ASSERT_EQ(balance.Value(), 4);
    EXPECT_EQ(reward->Unpaid(), 6);
    engine.Destroy(doober->gameObject());
    engine.StepFrames(1);
    EXPECT_EQ(balance.Value(), 10);
    engine.StepFrames(120);  // coins already flying land after the reward is gone
    EXPECT_EQ(balance.Value(), 10);
}

TEST_F(CoinRewardTest, ACoinThatCannotBeMadeIsPaidAtOnce) {
    doober->_coinPrefab = nullptr;
    reward->Reward();
    engine.StepFrames(1);
    EXPECT_EQ(balance.Value(), 2) << "the first coin, at once";
    engine.StepFrames(60);
    EXPECT_EQ(balance.Value(), 10);
    EXPECT_EQ(reward->Unpaid(), 0);
}

}  // namespace
