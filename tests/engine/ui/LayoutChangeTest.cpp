// Layout runs only in frames in which something that can change it changed. Each case settles a
// chat-like column, makes one change, steps two frames (a destruction lands at the end of the
// first), and then compares every rectangle with what a forced layout gives: a change that the
// lazy layout missed shows as a difference.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include "tests/support/TestEngine.h"

namespace {

// A canvas with a column of three fitted text bubbles, stacked with spacing, the column's height
// fitted to them.
struct Column {
    explicit Column(TestEngine& engine) {
        GameObject& canvas = engine.Create("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& object = engine.Create("Column", &canvas);
        rect = &object.AddComponent<RectTransform>();
        // Only the width lasts. The height of 100 is replaced once the column is fitted to its
        // bubbles.
        rect->SetSizeDelta({600, 100});
        stack = &object.AddComponent<VerticalLayoutGroup>();
        stack->SetSpacing(10);
        stack->SetChildControlWidth(true);
        stack->SetChildControlHeight(true);
        stack->SetFitHeightToChildren(true);
        for (const char* words : {"Hello there.", "What brings you here?", "A deal."}) {
            GameObject& bubble = engine.Create(words, &object);
            bubble.AddComponent<RectTransform>();
            Text& text = bubble.AddComponent<Text>();
            text.SetFontSize(30);
            text.SetText(words);
            // The engine owns the texts and these pointers only refer to them, so a case that
            // destroys a bubble must also take its entry out.
            texts.push_back(&text);
        }
    }
    // Every rectangle's size and place.
    std::vector<float> Shape() const {
        // Two numbers for the column and four for each text, 14 with three bubbles. Positions are
        // included because a new order or spacing can move bubbles without resizing them.
        std::vector<float> shape{rect->rect().width, rect->rect().height};
        for (const Text* text : texts) {
            const RectTransform& r = text->rectTransform();
            shape.insert(shape.end(),
                         {r.rect().width, r.rect().height, r.localPosition().x, r.localPosition().y});
        }
        return shape;
    }
    RectTransform* rect = nullptr;
    VerticalLayoutGroup* stack = nullptr;
    std::vector<Text*> texts;
};

struct Change {
    // Also becomes the end of the test's name, so it must be unique and made of letters and digits
    // only, as GoogleTest demands.
    std::string name;
    std::function<void(TestEngine&, Column&)> apply;
    bool putBack = false;  // the layout undoes the change
};
// GoogleTest finds this by argument lookup and uses it to print the parameter; otherwise it would
// show the raw bytes of the struct.
void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

class LayoutChange : public ::testing::TestWithParam<Change> {};

TEST_P(LayoutChange, IsLaidOutInTheNextFrameAsAFullLayoutWould) {
    TestEngine engine;
    Column column(engine);
    // Lets the first layout finish, so that differences found later come from the change and not
    // from the building of the column.
    engine.StepFrames(3);
    const std::vector<float> settled = column.Shape();

    GetParam().apply(engine, column);
    engine.StepFrames(2);
    // Must be read before LayoutNow, which would repair a missed change and hide it. The second
    // Shape is then the reference to compare with.
    const std::vector<float> lazy = column.Shape();
    column.stack->LayoutNow();
    EXPECT_EQ(lazy, column.Shape()) << "the frames missed the change";
    // A change the layout undoes has to end where it began. Any other change has to show, since a
    // case that alters nothing would pass even if no layout ever ran.
    if (GetParam().putBack) {
        EXPECT_EQ(lazy, settled);
    } else {
        EXPECT_NE(lazy, settled) << "the change moved nothing, so it shows nothing";
    }
    EXPECT_TRUE(engine.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutChange,
    ::testing::Values(
        Change{"ATextGrows",
               [](TestEngine&, Column& c) {
                   c.texts[0]->SetText(
                       "Hello there, traveller; sit down, the night is long and so is my list.");
               }},
        Change{"AFontGrows",
               [](TestEngine&, Column& c) {
                   c.texts[1]->SetFontSize(48);
               }},
        Change{"ABubbleIsHidden",
               [](TestEngine&, Column& c) {
                   // The hidden text stays in the list, so its own rectangle is still compared
                   // along with those that move.
                   c.texts[0]->gameObject().SetActive(false);
               }},
        Change{"ABubbleIsMovedByHand",
               [](TestEngine&, Column& c) {
                   // The stack decides where its bubbles stand, so the hand-set position has to
                   // give way to the old one.
                   c.texts[1]->rectTransform().SetAnchoredPosition({50, 50});
               },
               true},
        Change{"ABubbleIsAdded",
               [](TestEngine& engine, Column& c) {
                   GameObject& bubble = engine.Create("More", &c.rect->gameObject());
                   bubble.AddComponent<RectTransform>();
                   // Added to the list so that Shape covers the new bubble as well.
                   c.texts.push_back(&bubble.AddComponent<Text>());
                   c.texts.back()->SetText("One more thing.");
               }},
        Change{"ABubbleIsCopied",
               [](TestEngine& engine, Column& c) {
                   GameObject& copy = engine.Instantiate(c.texts[2]->gameObject(), c.rect);
                   c.texts.push_back(copy.GetComponent<Text>());
               }},
        Change{"ABubbleIsDestroyed",
               [](TestEngine& engine, Column& c) {
                   engine.Destroy(c.texts[0]->gameObject());
                   // Taken out at once, though the object lasts until the end of the frame: Shape
                   // runs two frames later and would follow a dangling pointer.
                   c.texts.erase(c.texts.begin());
               }},
        Change{"TheOrderChanges",
               [](TestEngine&, Column& c) {
                   // The list keeps its own order while the bubbles change places, so the same
                   // entries now report other positions.
                   c.texts[2]->transform().SetSiblingIndex(0);
               }},
        Change{"TheSpacingChanges",
               [](TestEngine&, Column& c) {
                   c.stack->SetSpacing(40);
               }},
        Change{"TheColumnNarrows",
               [](TestEngine&, Column& c) {
                   c.rect->SetSizeDelta({200, 100});
               }}),
    [](const ::testing::TestParamInfo<Change>& change) { return change.param.name; });

// A kept rectangle is its parent's business too: a copy placed under another parent, and a
// rectangle whose parent grows, read their new sizes at once.
TEST(LayoutChange, AKeptRectangleFollowsItsParent) {
    TestEngine engine;
    RectTransform& wide = engine.Create("Wide").AddComponent<RectTransform>();
    wide.SetSizeDelta({800, 100});
    RectTransform& narrow = engine.Create("Narrow").AddComponent<RectTransform>();
    narrow.SetSizeDelta({200, 100});
    RectTransform& bar = engine.Create("Bar", &wide.gameObject()).AddComponent<RectTransform>();
    // The anchors span the parent from its left edge to its right, so the width is the parent's
    // width plus the size delta: 800 - 20 = 780.
    bar.SetAnchorMin({0, 0});
    bar.SetAnchorMax({1, 0});
    bar.SetSizeDelta({-20, 30});
    EXPECT_EQ(bar.rect().width, 780.0f);

    // The copy is made after bar's rectangle was read, so a width of 780 kept from the source
    // would show here. Under the narrow parent it must be 200 - 20 = 180.
    auto& copy = static_cast<RectTransform&>(engine.Instantiate(bar.gameObject(), &narrow).transform());
    EXPECT_EQ(copy.rect().width, 180.0f);
    wide.SetSizeDelta({1000, 100});
    // 1000 - 20, read without stepping a frame: only the parent was changed, and bar must notice.
    EXPECT_EQ(bar.rect().width, 980.0f);
    // With false the local values are kept and the world placement is not, so the size delta of
    // -20 now applies to the narrow parent.
    bar.transform().SetParent(&narrow, false);
    EXPECT_EQ(bar.rect().width, 180.0f);
}

}  // namespace
