/*
 * Checks a vertical list inside a scroll view: how its rows are stacked, how a normalised position
 * maps to an offset, and how a drag moves it. The fixture builds the scene once for each test, and
 * the tests add the rows they need. LayoutNow then fixes the height of the content, and the
 * scrolling range is that height minus the height of the view. Rows therefore have to be added and
 * laid out before any scrolling is checked.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include "tests/support/TestEngine.h"

namespace {

// A 400 x 300 scroll view in the middle of the screen with a list of 100-high rows as content.
class ChatScene : public ::testing::Test {
protected:
    ChatScene() {
        engine.Create("EventSystem").AddComponent<StandaloneInputModule>();
        Canvas& canvas = engine.Create("Canvas").AddComponent<Canvas>();
        GameObject& viewObject = engine.Create("Scroll", &canvas.gameObject());
        // Adding the Image gives the object the RectTransform that the next line casts to.
        viewObject.AddComponent<Image>();
        view = &static_cast<RectTransform&>(viewObject.transform());
        view->SetSizeDelta({400, 300});
        scroll = &viewObject.AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        GameObject& contentObject = engine.Create("Content", &viewObject);
        content = &contentObject.AddComponent<RectTransform>();
        // The content hangs from the view's top edge at full width and grows downwards. Its
        // anchored y is thus 0 at the top of the list and rises as the list is scrolled towards
        // its end.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
        layout = &contentObject.AddComponent<VerticalLayoutGroup>();
        layout->SetSpacing(10);
        layout->SetPadding({5, 5, 20, 20});
        layout->SetChildControlWidth(true);
        layout->SetFitHeightToChildren(true);
        scroll->SetContent(content);
    }
    RectTransform& AddRow(const char* name) {
        GameObject& row = engine.Create(name, &content->gameObject());
        RectTransform& rect = row.AddComponent<RectTransform>();
        // The width of 50 is only a starting value: the layout controls widths and overrides it.
        rect.SetSizeDelta({50, 100});
        return rect;
    }

    // The engine owns the scene; the pointers below only refer into it.
    TestEngine engine;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    VerticalLayoutGroup* layout = nullptr;
};

}  // namespace

TEST_F(ChatScene, LayoutStacksRowsFromTheTopAndFitsTheContent) {
    RectTransform& first = AddRow("First");
    RectTransform& second = AddRow("Second");
    // An inactive row takes up neither height nor spacing, so the third row follows the second
    // directly.
    AddRow("Hidden").gameObject().SetActive(false);
    RectTransform& third = AddRow("Third");
    layout->LayoutNow();
    EXPECT_FLOAT_EQ(content->rect().height, 20 + 100 + 10 + 100 + 10 + 100 + 20);
    EXPECT_EQ(first.anchoredPosition(), glm::vec2(0, -20));
    // Offsets run from the content's top edge to the row's: 20 padding + 100 row + 10 spacing =
    // 130.
    EXPECT_EQ(second.anchoredPosition(), glm::vec2(0, -130));
    EXPECT_EQ(third.anchoredPosition(), glm::vec2(0, -240));
    // The view's 400 less 5 of padding on either side.
    EXPECT_FLOAT_EQ(first.rect().width, 390);
}

TEST_F(ChatScene, NormalisedPositionPlacesTheContentAndReadsBack) {
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        AddRow(name);
    }
    layout->LayoutNow();                                          // 580 high in a 300 high view: 280 hidden
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // at the top
    std::vector<glm::vec2> changes;
    scroll->onValueChanged.AddListener([&](glm::vec2 p) { changes.push_back(p); });
    scroll->SetNormalizedPosition({0, 0});  // the bottom of the chat
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
    // Position 0 shows the end of the list, so the whole hidden part, 5 * 100 + 4 * 10 + 2 * 20 -
    // 300 = 280, has moved up out of view.
    EXPECT_NEAR(content->anchoredPosition().y, 280.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 140.0f, 1e-3f);
    // One notification for each of the two position changes.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ChatScene, DraggingMovesTheContentWithTheFingerWithinItsEnds) {
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        AddRow(name);
    }
    layout->LayoutNow();
    InputModule& input = engine.Module<InputModule>();
    // A frame is stepped after each touch so that press, moves and release are handled one after
    // another.
    input.QueueTouch(0, TouchPhase::Began, {540, 960});
    engine.StepFrames(1);
    input.QueueTouch(0, TouchPhase::Moved, {540, 1060});  // up 100: the content follows
    engine.StepFrames(1);
    EXPECT_NEAR(content->anchoredPosition().y, 100.0f, 1e-3f);
    // The finger is now 600 above its start and outside the view, yet the drag goes on; the offset
    // stops at 280.
    input.QueueTouch(0, TouchPhase::Moved, {540, 1560});  // far beyond the end: clamped
    engine.StepFrames(1);
    EXPECT_NEAR(content->anchoredPosition().y, 280.0f, 1e-3f);
    input.QueueTouch(0, TouchPhase::Ended, {540, 1560});
    engine.StepFrames(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
}
