#include "engine/ui/SafeArea.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include "tests/support/TestEngine.h"

namespace {

// A 1000 x 2000 screen with a canvas scaled by 2 (a canvas unit is two pixels).
struct SafeAreaCase {
    const char* name;
    ScreenInsets insets;  // pixels
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 sizeDelta;         // canvas units
    glm::vec2 anchoredPosition;  // canvas units
    glm::vec2 screenMin;         // pixels, expected
    glm::vec2 screenMax;
};

class SafeAreaTest : public ::testing::TestWithParam<SafeAreaCase> {};

TEST_P(SafeAreaTest, PlacesTheAuthoredRectangleOnTheSafeArea) {
    const SafeAreaCase& c = GetParam();
    TestEngine engine;
    Screen::SetResolution(1000, 2000);
    Screen::SetSafeAreaInsets(c.insets);
    GameObject& root = engine.Create("Canvas");
    root.AddComponent<CanvasScaler>().SetScaleFactor(2.0f);
    root.AddComponent<Canvas>();
    GameObject& panel = engine.Create("Panel", &root);
    RectTransform& rect = panel.AddComponent<RectTransform>();
    rect.SetAnchorMin(c.anchorMin);
    rect.SetAnchorMax(c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchoredPosition);
    panel.AddComponent<SafeArea>();
    engine.StepFrames(1);

    const auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, c.screenMin.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, c.screenMin.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, c.screenMax.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, c.screenMax.y, 1e-3f);
}

const ScreenInsets kPhone{141.0f, 0.0f, 102.0f, 0.0f};  // a notch and a home indicator, 3x

INSTANTIATE_TEST_SUITE_P(
    Screen, SafeAreaTest,
    ::testing::Values(
        // No insets: the rectangle is where it was authored.
        SafeAreaCase{"NoInsets", {}, {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {780, 1860}, {980, 1960}},
        // A counter on the upper right corner comes down below the notch, keeping its offset.
        SafeAreaCase{"CornerBelowTheNotch",
                     kPhone,
                     {1, 1},
                     {1, 1},
                     {1, 1},
                     {100, 50},
                     {-10, -20},
                     {780, 1719},
                     {980, 1819}},
        // A bar along the bottom rises above the home indicator.
        SafeAreaCase{"BottomBarAboveTheHomeIndicator",
                     kPhone,
                     {0, 0},
                     {1, 0},
                     {0.5f, 0},
                     {0, 100},
                     {0, 0},
                     {0, 102},
                     {1000, 302}},
        // A full-screen panel covers the safe area only.
        SafeAreaCase{"StretchedOverTheSafeArea",
                     kPhone,
                     {0, 0},
                     {1, 1},
                     {0.5f, 0.5f},
                     {0, 0},
                     {0, 0},
                     {0, 102},
                     {1000, 1859}},
        // Side insets (a phone on its side) narrow a centred panel's anchor point toward the middle.
        SafeAreaCase{"SideInsets",
                     {0, 100, 0, 300},
                     {0.5f, 0.5f},
                     {0.5f, 0.5f},
                     {0.5f, 0.5f},
                     {100, 100},
                     {0, 0},
                     {500, 900},
                     {700, 1100}},
        // Insets larger than the screen leave a pixel, shared in proportion.
        SafeAreaCase{"OversizedInsetsLeaveAPixel",
                     {3000, 0, 1000, 0},
                     {0, 0},
                     {1, 1},
                     {0.5f, 0.5f},
                     {0, 0},
                     {0, 0},
                     {0, 499.75f},
                     {1000, 500.75f}}),
    [](const ::testing::TestParamInfo<SafeAreaCase>& row) { return std::string(row.param.name); });

TEST(SafeArea, FollowsAChangeOfInsetsInTheNextFrame) {
    TestEngine engine;
    Screen::SetResolution(1000, 2000);
    GameObject& root = engine.Create("Canvas");
    root.AddComponent<Canvas>();
    GameObject& bar = engine.Create("Bar", &root);
    RectTransform& rect = bar.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 100});
    bar.AddComponent<SafeArea>();
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(rect.GetWorldCorners()[2].y, 2000.0f);

    Screen::SetSafeAreaInsets({120, 0, 0, 0});
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(rect.GetWorldCorners()[2].y, 1880.0f);
    Screen::SetSafeAreaInsets({});
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(rect.GetWorldCorners()[2].y, 2000.0f);
}

}  // namespace
