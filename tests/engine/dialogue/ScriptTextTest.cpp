// The texts of lines, options and commands as writers of real scripts type them: what is shown,
// what is evaluated, and what is left as it is written.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "tests/engine/dialogue/ScriptRun.h"

namespace {

// One row of a table: the name labels a failure, the script is the complete source given to the
// compiler, and the transcript is the exact text RunScript returns. Compile errors come back
// through the same string as played events, so a row can expect either.
struct TextCase {
    const char* name;
    std::string script;
    const char* transcript;
};

class ScriptTextTest : public testing::Test {
protected:
    ScriptTextTest() {
        _log.SetCapture(true);
        _log.SetEcho(false);
    }

    // Plays the rows with an empty list of choices, and the expected transcripts show that an
    // option list is then answered with index 0. Variables do not leak from row to row, because
    // RunScript makes a new storage when none is passed. A library given here is shared by the
    // whole table, so state behind its functions does carry over.
    void Check(const std::vector<TextCase>& cases, Yarn::Library* library = nullptr) {
        for (const TextCase& row : cases) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(RunScript(row.script, {}, library), row.transcript);
        }
    }

    Log _log;
    // Must stay below _log: members are built in order of declaration and destroyed in reverse, so
    // the scope receives a finished log and is gone before the log is.
    Log::Scope _scope{_log};
};

// An option's condition is decided before its text, so a text that would fail does no harm while
// the option is hidden. The last row moves the failing subtraction into the condition, which does
// run and ends the dialogue with an error. Its line is 3 because Node writes two lines above the
// body.
TEST_F(ScriptTextTest, AHiddenOptionsTextIsNeverEvaluated) {
    int calls = 0;
    Yarn::Library library;
    // Returns the count after adding to it, so the numbers in the transcript show the order in
    // which the options were evaluated.
    library.Register("bump", 0, [&calls](std::span<const Yarn::Value>) {
        return Yarn::Value::Number(static_cast<float>(++calls));
    });
    Check(
        {
            {"an unknown function in a hidden option",
             Node("-> Ask ({visitCount(\"Town\")}) <<if false>>\n-> Leave"), "OPTIONS Leave\nCHOOSE 0\nEND"},
            {"arithmetic on a text in a hidden option",
             Node("<<set $weapon to \"sword\">>\n-> Swing {$weapon - 1} <<if false>>\n-> Run"),
             "OPTIONS Run\nCHOOSE 0\nEND"},
            {"a format function given a text in a hidden option",
             Node("<<set $n to \"many\">>\n-> Take [plural {$n} one=\"it\" other=\"them\"] <<if $n == 1>>\n"
                  "-> Leave"),
             "OPTIONS Leave\nCHOOSE 0\nEND"},
            {"a game function runs only for the options shown, in their order",
             Node("-> First {bump()} <<if false>>\n-> Second {bump()}\n-> Third {bump()} <<if true>>"),
             "OPTIONS Second 1 | Third 2\nCHOOSE 0\nEND"},
            {"the condition itself is still evaluated, and can fail",
             Node("-> Ask <<if \"a\" - 1>>\n-> Leave"),
             "ERROR Test.yarn:3: cannot use '-' on a text and a number"},
        },
        &library);
    // One row calls bump, for its two visible options, which print 1 and 2. Evaluating the hidden
    // First as well would make this 3.
    EXPECT_EQ(calls, 2);
}

// The case is picked from the printed digits, not from the stored value. 10000001 ends in 1 but
// prints as 1E+07, so it takes 'other' and becomes 1E+07th, while the text "21" takes 'one' and
// becomes 21st.
TEST_F(ScriptTextTest, PluralAndOrdinalChooseFromTheNumberAsPrinted) {
    // Ten additions of 0.1 make 1.0000001 in a 32-bit float, which prints as 1.
    const std::string tenth = "<<set $w to 0>>" + [] {
        // The ten additions stay on one line, and the line break added after them lets the tested
        // text start on a line of its own.
        std::string adds;
        for (int i = 0; i < 10; ++i) {
            adds += "<<set $w += 0.1>>";
        }
        return adds;
    }() + "\n";
    // In the case that is chosen, '%' stands for the printed number, so "%nd" with 2 gives 2nd.
    const std::string ordinal = "one=\"%st\" two=\"%nd\" few=\"%rd\" other=\"%th\"";
    Check({
        {"plural of a sum that prints 1", Node(tenth + "{$w} [plural {$w} one=\"kilo\" other=\"kilos\"]"),
         "LINE 1 kilo\nEND"},
        {"ordinal of a sum that prints 1", Node(tenth + "[ordinal {$w} " + ordinal + "]"), "LINE 1st\nEND"},
        {"ordinal of twice that sum", Node(tenth + "<<set $w *= 2>>\n[ordinal {$w} " + ordinal + "]"),
         "LINE 2nd\nEND"},
        {"a number just above one prints as one", Node("[plural {1.0000001} one=\"one\" other=\"other\"]"),
         "LINE one\nEND"},
        {"a fraction that prints as a fraction", Node("[plural {1.5} one=\"one\" other=\"other\"]"),
         "LINE other\nEND"},
        {"a number printed with an exponent",
         Node("[ordinal {10000001} " + ordinal + "] [plural {10000001} one=\"one\" other=\"%\"]"),
         "LINE 1E+07th 1E+07\nEND"},
        {"a text holding a number", Node("<<set $t to \"21\">>\n[ordinal {$t} " + ordinal + "]"),
         "LINE 21st\nEND"},
        {"infinity is not one", Node("[plural {1/0} one=\"one\" other=\"%\"]"), "LINE Infinity\nEND"},
    });
}

// A '}' closes a value only when a '{' is open. In the second row the first pair prints 1, the
// next two closing braces are kept, and the last pair prints 1 again: 1} and }1.
TEST_F(ScriptTextTest, ALoneClosingBraceIsText) {
    Check({
        {"in a line", Node("Smile :}"), "LINE Smile :}\nEND"},
        {"after a value", Node("<<set $a to 1>>\n{$a}} and }{$a}"), "LINE 1} and }1\nEND"},
        {"in a command", Node("<<emote }:)>>"), "COMMAND emote }:)\nEND"},
        {"in an option", Node("-> Wink ;}"), "OPTIONS Wink ;}\nCHOOSE 0\nEND"},
        {"in a link", Node("[[Grin :}|A]]") + "title: A\n---\nA.\n===\n",
         "OPTIONS Grin :}\nCHOOSE 0\nLINE A.\nEND"},
    });
}

// Spaces and tabs are allowed on both sides of '=', but the quotes stay required. The error in the
// last row points at column 18, which is the '=' itself and not the unquoted word after it.
TEST_F(ScriptTextTest, FormatFunctionsAllowSpacesBetweenTheirParts) {
    Check({
        {"spaces around '='", Node("<<set $n to 3>>\n[plural {$n} one = \"% apple\" other = \"% apples\"]"),
         "LINE 3 apples\nEND"},
        {"spaces on one side, tabs, and inside the brackets",
         Node("<<set $g to \"b\">>\n[ select {$g} a= \"Ann\"\tb =\t\"Bob\" ]!"), "LINE Bob!\nEND"},
        {"a case with no text after '=' still needs its quotes",
         Node("<<set $n to 3>>\n[plural {$n} one = apple]"),
         "Test.yarn:4:18: error: expected '=\"' after the case 'one', like one=\"text\""},
    });
}

// A bracket is a format function only when its whole first word is one, so [selected] stays text
// while [select all] is an error at column 9, where the value should begin. Values inside kept
// tags are still evaluated, as {$n} between the colour tags shows.
TEST_F(ScriptTextTest, UnknownBracketTagsAreKeptAsText) {
    Check({
        {"bold", Node("Some [b]bold[/b] text"), "LINE Some [b]bold[/b] text\nEND"},
        {"italic, underline and a colour with a value",
         Node("<<set $n to 2>>\n[i]x[/i] [u]y[/u] [color=red]{$n}[/color]"),
         "LINE [i]x[/i] [u]y[/u] [color=red]2[/color]\nEND"},
        {"a word that begins like a format function", Node("[selected] [plurals]"),
         "LINE [selected] [plurals]\nEND"},
        {"a tag around a format function",
         Node("<<set $g to \"f\">>\n[b][select {$g} f=\"she\" m=\"he\"][/b]"), "LINE [b]she[/b]\nEND"},
        {"in an option and a link", Node("-> [b]Yes[/b]\n[[[i]Go[/i]|A]]") + "title: A\n---\nA.\n===\n",
         "OPTIONS [b]Yes[/b]\nCHOOSE 0\nOPTIONS [i]Go[/i]\nCHOOSE 0\nLINE A.\nEND"},
        {"a format function written wrongly is still an error", Node("[select all]"),
         "Test.yarn:3:9: error: [select] needs its value in braces next, like [select {$count} ...]"},
    });
}

// Lines and options lose their outer spaces before the values are put in, so spaces that belong to
// a value survive. Commands are trimmed afterwards: 'say ' followed by ' x ' loses its last space
// but keeps the two in the middle.
TEST_F(ScriptTextTest, OnlyTheWrittenTextIsTrimmedNotTheValuesInIt) {
    Check({
        {"values at both ends of a line", Node("<<set $s to \"  padded  \">>\n   {$s}   \n  Hi {$s}  "),
         "LINE   padded  \nLINE Hi   padded  \nEND"},
        {"values at the ends of an option", Node("<<set $s to \" x \">>\n-> {$s}"),
         "OPTIONS  x \nCHOOSE 0\nEND"},
        {"a command is trimmed after its values, as handlers split it on spaces",
         Node("<<set $s to \" x \">>\n<<say {$s}>>"), "COMMAND say  x\nEND"},
    });
}

}  // namespace
