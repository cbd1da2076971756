/*
 * Checks the geometry that UI elements are placed by, from a single rectangle up to a canvas that
 * fills the screen. A rectangle's size and position are derived from its anchors, pivot, size
 * delta and parent, so the tests change one input and read the derived values again. The scaler
 * turns a screen size into a factor, and the canvas divides the screen by it to get its own size.
 * Expected numbers are worked out by hand and, where exact, compared without tolerance.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

#include "tests/support/TestEngine.h"

namespace {

RectTransform& AddRect(GameObject& object) {
    return object.AddComponent<RectTransform>();
}

}  // namespace

TEST(RectTransform, ReplacesTheTransformAndKeepsItsPose) {
    TestEngine engine;
    GameObject& object = engine.Create("Panel");
    object.transform().SetLocalPosition({1, 2, 3});
    RectTransform& rect = AddRect(object);
    EXPECT_EQ(&object.transform(), &rect);
    EXPECT_EQ(rect.localPosition(), glm::vec3(1, 2, 3));
}

TEST(RectTransform, SizeAndPositionFollowAnchorsPivotAndParent) {
    TestEngine engine;
    RectTransform& parent = AddRect(engine.Create("Parent"));
    parent.SetSizeDelta({400, 200});  // point anchors: size = size delta; pivot in the middle
    RectTransform& child = AddRect(engine.Create("Child", &parent.gameObject()));

    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 0});  // stretched along the bottom
    child.SetPivot({0.5f, 0});
    child.SetSizeDelta({-20, 50});
    child.SetAnchoredPosition({0, 10});
    // The anchors span the parent's full width but none of its height, so the size is 400 - 20 by
    // 0 + 50.
    EXPECT_EQ(child.rect().size(), glm::vec2(380, 50));
    // The parent's rect runs from (-200, -100); the child's pivot sits 10 above its bottom middle.
    EXPECT_EQ(child.localPosition(), glm::vec3(0, -90, 0));
    // The rectangle is measured from the child's own pivot, which halves the 380 to either side
    // and has nothing below it.
    EXPECT_EQ(child.rect().min(), glm::vec2(-190, 0));

    // The parent grows: the child keeps its anchored position and stretches.
    parent.SetSizeDelta({600, 300});
    EXPECT_EQ(child.anchoredPosition(), glm::vec2(0, 10));
    EXPECT_EQ(child.rect().size(), glm::vec2(580, 50));
    // The parent's bottom edge is now at -150, and the pivot stays 10 above it.
    EXPECT_EQ(child.localPosition(), glm::vec3(0, -140, 0));

    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(child.rect().width, 100.0f);
    // The anchors stay stretched, so the wanted width is stored as a difference from the parent's:
    // 100 - 600 = -500.
    EXPECT_EQ(child.sizeDelta(), glm::vec2(-500, 50));

    const auto corners = child.GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right.
    EXPECT_EQ(corners[0], glm::vec3(-50, -140, 0));
    EXPECT_EQ(corners[2], glm::vec3(50, -90, 0));
}

TEST(CanvasScaler, MatchesWidthOrHeightOnALogarithmicScale) {
    CanvasScaler scaler;
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    struct Row {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // The two ratios are blended by their logarithms. At 2160 x 960 the width ratio is 2 and the
    // height ratio 0.5, which cancel out to 1 at a match of 0.5, where a plain average would give
    // 1.25.
    const Row rows[] = {
        {{1080, 1920}, 0.0f, 1.0f}, {{540, 960}, 1.0f, 0.5f},  {{2160, 1920}, 0.0f, 2.0f},
        {{2160, 1920}, 1.0f, 1.0f}, {{2160, 960}, 0.5f, 1.0f}, {{1080, 3840}, 0.5f, std::sqrt(2.0f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.match);
        scaler.SetMatchWidthOrHeight(row.match);
        EXPECT_NEAR(scaler.ComputeScaleFactor(row.screen), row.scale, 1e-5f);
    }
    scaler.SetMatchWidthOrHeight(3.0f);
    EXPECT_EQ(scaler.matchWidthOrHeight(), 1.0f);
}

TEST(Canvas, OverlayCoversTheScreenInCanvasUnits) {
    TestEngine engine;
    Screen::SetResolution(1080, 2340);
    GameObject& object = engine.Create("Canvas");
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({540, 960});
    Canvas& canvas = object.AddComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);  // matching width
    // The width gives 1080 / 540 = 2, and the height follows from the same factor: 2340 / 2 =
    // 1170. The world corners below are in screen pixels again.
    EXPECT_EQ(canvas.rectTransform().rect().size(), glm::vec2(540, 1170));
    const auto corners = canvas.rectTransform().GetWorldCorners();
    EXPECT_EQ(corners[0], glm::vec3(0, 0, 0));
    EXPECT_EQ(corners[2], glm::vec3(1080, 2340, 0));
}

TEST(Image, KeepsItsFillAmountWithinZeroAndOne) {
    TestEngine engine;
    Image& image = engine.Create("Ring").AddComponent<Image>();
    // Not-a-number needs its own row because it fails every comparison and can slip through an
    // ordinary clamp; here it has to end up as 0.
    const float rows[][2] = {{0.5f, 0.5f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& row : rows) {
        image.SetFillAmount(row[0]);
        EXPECT_EQ(image.fillAmount(), row[1]);
    }
    EXPECT_NE(dynamic_cast<RectTransform*>(&image.transform()), nullptr);
}
