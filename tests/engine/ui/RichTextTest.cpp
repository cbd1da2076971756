/*
 * Checks how marked-up text is split into plain text and styled runs, and how the Text component
 * uses that result. Each parser case is a source string with the plain text and runs it must give;
 * the runs are turned into short strings first, so a mismatch prints readably. The last test
 * switches the parsing off and on a live component and expects the derived text and runs to
 * follow.
 */
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"

#include "tests/support/TestEngine.h"

namespace {

// A compact description of a run: text, then flags, e.g. "3|" or "/5|size70%".
std::string Describe(const TextRun& run) {
    // Only what differs from the default style is added, so an unstyled run ends in a bare bar.
    std::string out = run.text + "|";
    if (run.bold) {
        out += "b";
    }
    if (run.italic) {
        out += "i";
    }
    // A size in points wins over a scale; 0 points means that none was set.
    if (run.sizePoints > 0.0f) {
        out += "size" + std::to_string(static_cast<int>(run.sizePoints)) + "pt";
    } else if (run.sizeScale != 1.0f) {
        // The half rounds to the nearest whole percent, since the cast alone would cut a product
        // just below 70 down to 69.
        out += "size" + std::to_string(static_cast<int>(run.sizeScale * 100.0f + 0.5f)) + "%";
    }
    // Alpha is not written out, so the eight-digit colour among the cases is compared by red,
    // green and blue only.
    if (run.hasColor) {
        out += "color" + std::to_string(static_cast<int>(run.color.r * 255 + 0.5f)) + "," +
               std::to_string(static_cast<int>(run.color.g * 255 + 0.5f)) + "," +
               std::to_string(static_cast<int>(run.color.b * 255 + 0.5f));
    }
    return out;
}

// Joined in order, the texts of the runs give the plain text again, and an empty source has no
// runs at all.
struct Case {
    std::string source;
    std::string plain;
    std::vector<std::string> runs;
};

}  // namespace

TEST(RichText, ParsesTheMarkupOfTheGamesTexts) {
    // Neighbouring pieces of equal style form one run, so nested bold around x, y and z gives a
    // single "xyz", and the inner closing tag does not end the outer bold. An inner size replaces
    // the outer one instead of multiplying it: 80% inside 50% is 80%, not 40%. A tag left open
    // lasts to the end of the text.
    const Case cases[] = {
        {"", "", {}},
        {"plain", "plain", {"plain|"}},
        {"3<size=70%>/5", "3/5", {"3|", "/5|size70%"}},
        {"a<size=50%>b</size>c", "abc", {"a|", "b|size50%", "c|"}},
        {"<size=24>big</size>", "big", {"big|size24pt"}},
        {"<b>bold</b> <i>it</i>", "bold it", {"bold|b", " |", "it|i"}},
        {"<b><i>both</i></b>", "both", {"both|bi"}},
        {"<b>x<b>y</b>z</b>w", "xyzw", {"xyz|b", "w|"}},
        {"<color=#FF0000>red</color>", "red", {"red|color255,0,0"}},
        {"<color=#00ff0080>half</color>", "half", {"half|color0,255,0"}},
        {"<color=\"#0000FF\">q</color>", "q", {"q|color0,0,255"}},
        {"<color=red>n</color>", "n", {"n|color255,0,0"}},
        // Colours and sizes stack: closing returns to the outer one.
        {"<color=#FF0000>r<color=#0000FF>b</color>r</color>",
         "rbr",
         {"r|color255,0,0", "b|color0,0,255", "r|color255,0,0"}},
        {"<size=50%><size=80%>x</size>y</size>", "xy", {"x|size80%", "y|size50%"}},
        // Closing tags with nothing open are dropped.
        {"a</b></size></color>b", "ab", {"ab|"}},
        {"line<br>next", "line\nnext", {"line\nnext|"}},
        // Not markup: shown as written.
        {"1 < 2 > 0", "1 < 2 > 0", {"1 < 2 > 0|"}},
        {"<unknown>x", "<unknown>x", {"<unknown>x|"}},
        {"<size=abc>x", "<size=abc>x", {"<size=abc>x|"}},
        {"<color=#12>x", "<color=#12>x", {"<color=#12>x|"}},
        {"a <b", "a <b", {"a <b|"}},
        {"<<b>x</b>", "<x", {"<|", "x|b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const ParsedText parsed = RichText::Parse(c.source);
        EXPECT_EQ(parsed.plainText, c.plain);
        std::vector<std::string> runs;
        for (const TextRun& run : parsed.runs) {
            runs.push_back(Describe(run));
        }
        EXPECT_EQ(runs, c.runs);
    }
}

TEST(Text, KeepsTheRawTextAndParsesOnlyWithRichTextOn) {
    TestEngine engine;
    Text& text = engine.Create("Label").AddComponent<Text>();
    text.SetText("3<size=70%>/5");
    EXPECT_EQ(text.text(), "3<size=70%>/5");
    EXPECT_EQ(text.plainText(), "3/5");
    // Stops the test here if the count is wrong, before the second run is read.
    ASSERT_EQ(text.runs().size(), 2u);
    EXPECT_FLOAT_EQ(text.runs()[1].sizeScale, 0.7f);

    // Switching the flag is enough to derive the plain text and runs anew; the text is not set
    // again.
    text.SetRichText(false);
    EXPECT_EQ(text.plainText(), "3<size=70%>/5");
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs()[0].text, "3<size=70%>/5");
}
