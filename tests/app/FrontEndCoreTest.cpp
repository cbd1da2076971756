#include "app/core/FrontEndCore.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/data/PrefsStore.h"
#include "engine/data/SavedStores.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include "tests/support/TestEngine.h"

namespace {

TEST(FitGameArea, UsesAPhoneWholeAndBarsWiderOrTallerDrawables) {
    struct Row {
        int width, height;
        GameArea expected;
    };
    const Row rows[] = {
        {540, 960, {0, 0, 540, 960}},       // 9:16 exactly
        {1080, 2340, {0, 0, 1080, 2340}},   // a tall phone (9:19.5), whole
        {450, 1050, {0, 0, 450, 1050}},     // 9:21 exactly
        {450, 1200, {0, 75, 450, 1050}},    // taller than 9:21: bars above and below
        {800, 800, {175, 0, 450, 800}},     // wider than 9:16: a column in the middle
        {1920, 1080, {656, 0, 607, 1080}},  // a desktop screen
        {1, 1000, {0, 499, 1, 2}},          // never a side of 0
        {0, 100, {0, 0, 0, 0}},             // nothing to draw on
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
        const GameArea area = FitGameArea(row.width, row.height);
        EXPECT_EQ(area.x, row.expected.x);
        EXPECT_EQ(area.y, row.expected.y);
        EXPECT_EQ(area.width, row.expected.width);
        EXPECT_EQ(area.height, row.expected.height);
    }
}

class FrontEndCoreTest : public ::testing::Test {
protected:
    FrontEndCoreTest() { core.Resize(800, 800); }  // the game is the 450 x 800 column from x 175

    using Phase = FrontEndCore::PointerPhase;
    TestEngine engine;
    FrontEndCore core{engine};
};

TEST_F(FrontEndCoreTest, TheScreenIsTheGameAreaAndPointsMapBothWays) {
    EXPECT_EQ(Screen::width(), 450);
    EXPECT_EQ(Screen::height(), 800);
    EXPECT_EQ(core.ToGamePoint({275, 200}), glm::vec2(100, 600));
    EXPECT_EQ(core.ToDrawablePoint({100, 600}), glm::vec2(275, 200));
    EXPECT_FALSE(core.Resize(800, 800));
    EXPECT_TRUE(core.Resize(450, 1200));
    EXPECT_EQ(Screen::height(), 1050);
}

TEST_F(FrontEndCoreTest, OnePointerAtATimeIsTheFinger) {
    core.Pointer(Phase::Move, {275, 400}, 0);  // hovering moves the mouse, no finger
    core.Step(TestEngine::kStep);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 400));

    core.Pointer(Phase::Down, {275, 200}, 0);
    core.Step(TestEngine::kStep);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, FrontEndCore::kFinger);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 600));

    // A second pointer while the first holds the finger is not part of the game at all.
    core.Pointer(Phase::Down, {500, 500}, 7);
    core.Pointer(Phase::Move, {510, 500}, 7);
    core.Pointer(Phase::Move, {295, 150}, 0);
    core.Step(TestEngine::kStep);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(120, 650));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(120, 650));

    core.Pointer(Phase::Up, {500, 500}, 7);  // not the holder: nothing
    EXPECT_TRUE(core.IsFingerDown());
    core.Pointer(Phase::Up, {295, 150}, 0);
    core.Step(TestEngine::kStep);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(core.IsFingerDown());

    // Free again: the other pointer may take it now.
    core.Pointer(Phase::Down, {375, 400}, 7);
    core.Step(TestEngine::kStep);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(200, 400));
}

TEST_F(FrontEndCoreTest, FrameStepsAreClampedAndAPauseIsNotPlayed) {
    const auto stepAt = [&](double now) {
        const bool stepped = core.Frame(now);
        return stepped ? engine.time().unscaledDeltaTime : -1.0f;
    };
    EXPECT_FLOAT_EQ(stepAt(100.0), FrontEndCore::kFirstStep);
    EXPECT_FLOAT_EQ(stepAt(100.02), 0.02f);
    EXPECT_FLOAT_EQ(stepAt(105.0), FrontEndCore::kLongestStep);  // a stall
    EXPECT_FLOAT_EQ(stepAt(104.0), 0.0f);                        // a clock that went back
    core.SetPaused(true);
    EXPECT_EQ(stepAt(104.5), -1.0f);
    EXPECT_EQ(core.framesStepped(), 4);
    core.SetPaused(false);
    EXPECT_FLOAT_EQ(stepAt(160.0), FrontEndCore::kFirstStep);  // a minute away is not played
}

TEST_F(FrontEndCoreTest, TheSaveSyncHookRunsAfterTheFrameThatFinishedASave) {
    int syncs = 0;
    core.SetSaveSyncHook([&] { ++syncs; });
    core.Step(TestEngine::kStep);
    EXPECT_EQ(syncs, 0);  // nothing was saved

    SavedStores& stores = engine.Module<SavedStores>();
    stores.SavePrefsStore().SetInt("Coins", 3);
    core.Step(TestEngine::kStep);  // hands the save over (or writes it, without a writer thread)
    stores.WaitForWrites();
    core.Step(TestEngine::kStep);
    EXPECT_EQ(syncs, 1);
    core.Step(TestEngine::kStep);
    EXPECT_EQ(syncs, 1);  // once per save

    // Pausing saves at once, and no frame follows to sync after: it syncs there and then.
    stores.SavePrefsStore().SetInt("Coins", 4);
    core.SetPaused(true);
    EXPECT_EQ(syncs, 2);
}

}  // namespace
