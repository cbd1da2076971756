#include "engine/ui/TextLayout.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include "tests/support/TestEngine.h"

namespace {

// With an unlimited width only explicit line breaks start a new line, so the measured width is the
// natural width of the text.
constexpr float kNoWrap = std::numeric_limits<float>::infinity();

// Lays out plain or marked-up text with the default family at 20 px.
class TextLayoutTest : public ::testing::Test {
protected:
    // Returns the shared layout itself, not a copy: take the numbers you need from it before the
    // next call to Lay or Width.
    const TextLayout& Lay(const std::string& markup, float maxWidth, float size = 20.0f) {
        parsed = RichText::Parse(markup);
        TextLayoutSettings settings;
        settings.fontSize = size;
        layout.Build(parsed.runs, settings, maxWidth, engine.Module<Fonts>());
        return layout;
    }
    // Rebuilds the shared layout as well, so a layout still to be checked has to be built after
    // this call.
    float Width(const std::string& markup) { return Lay(markup, kNoWrap).size().x; }
    // The text of each line, rebuilt from the glyphs.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& line : layout.lines()) {
            std::string text;
            // A line refers to its glyphs by start and count in the one list that all lines share.
            for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
                // The cast to a single char is enough for the ASCII texts used in these tests.
                text += static_cast<char>(layout.glyphs()[static_cast<std::size_t>(i)].codepoint);
            }
            lines.push_back(text);
        }
        return lines;
    }

    TestEngine engine;
    ParsedText parsed;
    TextLayout layout;
};

TEST_F(TextLayoutTest, ReadsTheRealFontWithoutADisplay) {
    ASSERT_NE(engine.Module<Fonts>().Find("", FontStyle::Regular), nullptr);
    ASSERT_NE(engine.Module<Fonts>().Find("", FontStyle::BoldItalic), nullptr);
    // A proportional font: an i is narrower than an m, and bold is wider than regular.
    EXPECT_LT(Width("iiii"), Width("mmmm"));
    EXPECT_GT(Width("<b>mmmm</b>"), Width("mmmm"));
    // Twice the size, twice the width.
    const float small = Lay("Hello", kNoWrap, 20.0f).size().x;
    // The first width was stored as a plain number, so rebuilding the layout here does not change
    // it.
    EXPECT_NEAR(Lay("Hello", kNoWrap, 40.0f).size().x, 2.0f * small, 0.01f);
    EXPECT_TRUE(engine.Errors().empty());
}

TEST_F(TextLayoutTest, WrapsAtWordsAndBreaksWordsLongerThanALine) {
    struct Row {
        std::string text;
        std::string fitsOnALine;  // the widest text that must fit on one line
        std::vector<std::string> lines;
    };
    // In the first row the space after "two" stays among the glyphs of its line although the width
    // is made for "one two" alone. Ten letters in a width for four are cut into 4, 4 and 2. Empty
    // text still has one line, with nothing in it.
    const Row rows[] = {
        {"one two three", "one two", {"one two ", "three"}},
        {"one two three", "one two three", {"one two three"}},
        {"aaaaaaaaaa", "aaaa", {"aaaa", "aaaa", "aa"}},
        {"a\nb<br>c", "a b c d e f", {"a", "b", "c"}},
        {"", "a", {""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text + " in the width of " + row.fitsOnALine);
        // The half pixel is slack, so that rounding cannot push the widest text onto a second
        // line. Measuring comes before Lay because both use the same layout.
        const float width = Width(row.fitsOnALine) + 0.5f;
        Lay(row.text, width);
        EXPECT_EQ(Lines(), row.lines);
        EXPECT_LE(layout.size().x, width);
    }
}

TEST_F(TextLayoutTest, LinesStackByTheirTallestRun) {
    const float one = Lay("a", kNoWrap).size().y;
    EXPECT_NEAR(Lay("a\nb", kNoWrap).size().y, 2.0f * one, 0.01f);
    // A line with a double-size run is twice as tall; the next line keeps the base height.
    EXPECT_NEAR(Lay("a<size=200%>b</size>\nc", kNoWrap).size().y, 3.0f * one, 0.01f);
    // Reads the layout that the line before has just built: the first line takes the height of its
    // 200% run.
    EXPECT_NEAR(layout.lines()[0].height, 2.0f * one, 0.01f);
}

TEST_F(TextLayoutTest, AlignsLinesInTheRectangle) {
    struct Row {
        TextAlignment alignment;
        float across;  // 0 left, 0.5 centre, 1 right
        float down;    // 0 top, 0.5 middle, 1 bottom
    };
    const Row rows[] = {{TextAlignment::UpperLeft, 0, 0},      {TextAlignment::MiddleCenter, 0.5f, 0.5f},
                        {TextAlignment::LowerRight, 1, 1},     {TextAlignment::UpperCenter, 0.5f, 0},
                        {TextAlignment::MiddleRight, 1, 0.5f}, {TextAlignment::LowerLeft, 0, 1}};
    const glm::vec2 rect{300.0f, 200.0f};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.alignment));
        // Built anew for each row, so that no alignment starts from the positions left by the one
        // before.
        Lay("Hi", kNoWrap);
        layout.Align(rect, row.alignment);
        const TextLayout::Line& line = layout.lines()[0];
        const glm::vec2 pen = layout.glyphs()[0].pen;
        EXPECT_NEAR(pen.x, (rect.x - line.width) * row.across, 0.01f);
        const float top = rect.y - (rect.y - line.height) * row.down;
        EXPECT_NEAR(pen.y, top - line.ascent, 0.01f);
    }
}

TEST_F(TextLayoutTest, AMissingFontIsReportedAndMeasuredWithAFallback) {
    engine.Module<Fonts>().SetDefaultFolder(engine.dataFolder() + "/no-fonts-here");
    EXPECT_GT(Width("Hello"), 0.0f);
    EXPECT_GT(layout.size().y, 0.0f);
    ASSERT_EQ(engine.Errors().size(), 1u);
    EXPECT_NE(engine.Errors()[0].find("Text: cannot read the font"), std::string::npos);
    // Measuring again with the font still missing must not report it a second time.
    Width("Hello again");
    EXPECT_EQ(engine.Errors().size(), 1u);
}

// A chat-like column: bubbles that fit their text up to a maximum width, stacked by a layout.
TEST_F(TextLayoutTest, BubblesSizeToTheirTextAndTheColumnStacksThem) {
    GameObject& canvas = engine.Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& column = engine.Create("Column", &canvas);
    auto& columnRect = column.AddComponent<RectTransform>();
    // The height of 100 is a placeholder: fitting to the children replaces it.
    columnRect.SetSizeDelta({600, 100});
    auto& stack = column.AddComponent<VerticalLayoutGroup>();
    stack.SetSpacing(10);
    stack.SetFitHeightToChildren(true);
    auto addBubble = [&](const char* name, const char* words) -> Text& {
        GameObject& bubble = engine.Create(name, &column);
        bubble.AddComponent<RectTransform>();
        Text& text = bubble.AddComponent<Text>();
        text.SetFontSize(30);
        text.SetText(words);
        auto& fitter = bubble.AddComponent<ContentSizeFitter>();
        fitter.SetHorizontalFit(FitMode::PreferredSize);
        // The cap turns the preferred width into an upper bound: short text keeps its own width,
        // longer text gets 400 and wraps.
        fitter.SetMaxWidth(400);
        return text;
    };
    Text& shortText = addBubble("Short", "Hi!");
    Text& longText = addBubble("Long", "A much longer line that cannot possibly fit in four hundred units");
    // A single frame has to do for both steps. The column can only come out right if it stacks the
    // bubbles with the sizes already fitted to their text.
    engine.StepFrames(1);

    const auto& shortRect = shortText.rectTransform().rect();
    const auto& longRect = longText.rectTransform().rect();
    EXPECT_NEAR(shortRect.width, shortText.preferredWidth(), 0.01f);
    EXPECT_LT(shortRect.width, 100.0f);
    EXPECT_FLOAT_EQ(longRect.width, 400.0f);
    // The long one wraps onto several lines, so it is taller.
    EXPECT_GT(longRect.height, 2.5f * shortRect.height);
    // Two bubbles have one gap between them, and no padding is set.
    EXPECT_NEAR(columnRect.rect().height, shortRect.height + 10.0f + longRect.height, 0.01f);
    // Stacked from the top: the long bubble starts below the short one.
    const float shortBottom = shortText.rectTransform().GetWorldCorners()[0].y;
    const float longTop = longText.rectTransform().GetWorldCorners()[1].y;
    EXPECT_NEAR(shortBottom - longTop, 10.0f, 0.01f);
    EXPECT_TRUE(engine.Errors().empty());
}

// A bubble narrower than its row (the layout leaves widths alone) wraps at its own width, and the
// row measures it so: the row that fits itself to the stack is exactly as tall as the bubble it
// lays out, however wide the row.
TEST_F(TextLayoutTest, ARowMeasuresANarrowBubbleAtTheBubblesOwnWidth) {
    GameObject& canvas = engine.Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& row = engine.Create("Row", &canvas);
    auto& rowRect = row.AddComponent<RectTransform>();
    rowRect.SetSizeDelta({1000, 10});
    auto& rowLayout = row.AddComponent<VerticalLayoutGroup>();
    rowLayout.SetChildControlHeight(true);
    rowLayout.SetFitHeightToChildren(true);
    row.AddComponent<ContentSizeFitter>();
    GameObject& bubble = engine.Create("Bubble", &row);
    bubble.AddComponent<RectTransform>().SetSizeDelta({300, 10});
    Text& text = bubble.AddComponent<Text>();
    text.SetFontSize(30);
    text.SetText("Words enough to wrap onto a few lines at three hundred units");
    engine.StepFrames(1);

    const float bubbleHeight = text.rectTransform().rect().height;
    EXPECT_NEAR(bubbleHeight, text.GetPreferredSize(300).y, 0.01f);
    EXPECT_GT(bubbleHeight, text.GetPreferredSize(1000).y + 1.0f) << "it wraps more at its own width";
    EXPECT_NEAR(rowRect.rect().height, bubbleHeight, 0.01f);
}

}  // namespace
