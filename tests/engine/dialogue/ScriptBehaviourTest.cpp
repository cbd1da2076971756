// Whole scripts played with the scripted runner, each compared with its full transcript.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "tests/engine/dialogue/ScriptRun.h"

namespace {

// One script and its expected transcript. The choices are zero-based positions among the options
// offered, used up one per set of options; when none are left, the first option is taken, as the
// rows with options and an empty list show.
struct ScriptCase {
    const char* name;
    std::string script;
    std::vector<std::size_t> choices;
    const char* transcript;
};

class ScriptBehaviourTest : public testing::Test {
protected:
    // Captured messages can be read back with Messages, which the endless loop test relies on.
    ScriptBehaviourTest() {
        _log.SetCapture(true);
        _log.SetEcho(false);
    }

    // The row's name goes into the trace, so a failure tells which script of the table it belongs
    // to.
    void Check(const std::vector<ScriptCase>& cases) {
        for (const ScriptCase& row : cases) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(RunScript(row.script, row.choices), row.transcript);
        }
    }

    // The scope refers to the log, so the log must be declared first and thereby outlive it.
    Log _log;
    Log::Scope _scope{_log};
};

TEST_F(ScriptBehaviourTest, FileLayoutVariantsAllRead) {
    // The rows vary only the layout around the nodes: line endings, a byte-order mark, extra
    // headers, hashtags before the first node. The rawText row holds an unclosed command that
    // would not parse, and it passes because the body of such a node is not read as script.
    Check({
        {"empty body", "title: Start\n---\n===\n", {}, "END"},
        {"headers with empty values and extra keys, a title with a dot",
         "title: Start\ntags:\ncolorID: 0\nposition: 1,2\n---\n[[Sally.Watch]]\n===\n"
         "title: Sally.Watch\n---\nHi.\n===\n",
         {},
         "LINE Hi.\nEND"},
        {"trailing spaces after the title", "title: Start   \n---\nHi.\n===\n", {}, "LINE Hi.\nEND"},
        {"CRLF line endings and a byte-order mark",
         "\xEF\xBB\xBFtitle: Start\r\n---\r\nOne\r\nTwo\r\n===\r\n",
         {},
         "LINE One\nLINE Two\nEND"},
        {"old Mac line endings", "title: Start\r---\rOne\r===\r", {}, "LINE One\nEND"},
        {"file hashtags before the first node",
         "#file-tag\ntitle: Start\n---\nHi.\n===\n",
         {},
         "LINE Hi.\nEND"},
        {"a rawText node runs nothing", "title: Start\ntags: rawText\n---\n<<not parsed\n===\n", {}, "END"},
    });
}

TEST_F(ScriptBehaviourTest, LinesDropCommentsHashtagsAndIgnoredConditions) {
    // In the last row $n is 21: plural picks "other", and % stands for the value, giving "21
    // cats", while ordinal picks "one" and gives "21st". The value 1.5 falls under "other" too. A
    // select without a matching key shows "<no replacement for x>" instead of failing. Inside a
    // replacement \% is a plain percent sign and \" a quote.
    Check({
        {"value at the start", Node("<<set $n to 3>>\n{$n} apples"), {}, "LINE 3 apples\nEND"},
        {"single < > \\ and / are text", Node("a < b > c \\ d / e"), {}, "LINE a < b > c \\ d / e\nEND"},
        {"comment after text", Node("Hello // not shown"), {}, "LINE Hello\nEND"},
        {"comment after hashtags", Node("Hello #tag1 #tag2 // note"), {}, "LINE Hello\nEND"},
        {"'//' starts a comment even in a web address",
         Node("See http://example.com"),
         {},
         "LINE See http:\nEND"},
        {"a condition after a line is ignored", Node("Shown <<if false>>"), {}, "LINE Shown\nEND"},
        {"indentation is not part of the text",
         Node("    Indented\n\t\tTabbed"),
         {},
         "LINE Indented\nLINE Tabbed\nEND"},
        {"select, plural and ordinal",
         Node("<<set $n to 21>>\n<<set $g to \"x\">>\n"
              "[plural {$n} one=\"% cat\" other=\"% cats\"], [ordinal {$n} one=\"%st\" two=\"%nd\" "
              "few=\"%rd\" "
              "other=\"%th\"], [select {$g} a=\"A\"], [plural {1.5} one=\"one\" other=\"other\"], "
              "[select {$g} x=\"say \\\"100\\%\\\"\"]"),
         {},
         "LINE 21 cats, 21st, <no replacement for x>, other, say \"100%\"\nEND"},
    });
}

TEST_F(ScriptBehaviourTest, LinkOptionsAreGatheredOverTheWholeNode) {
    // Three destination nodes, appended after the Start node of the cases that need them. Each
    // shows one line naming itself, so the transcript tells where the dialogue went.
    const std::string targets =
        "title: A\n---\nIn A.\n===\ntitle: B\n---\nIn B.\n===\ntitle: C\n---\nIn C.\n===\n";
    // A link with a text is only gathered when it is passed, and the set is offered once the
    // node's end is reached. In the first row "Go A" and "Go B" are gathered around the line, "Go
    // C" sits in a branch not taken, and choice 1 leads to B. If nothing was gathered, the
    // dialogue simply ends. A link without a text is a jump and takes effect at once. A missing
    // destination is a runtime error, not a compile error: with "[[Go|Nowhere]]" the option is
    // still offered and chosen before the dialogue fails.
    Check({
        {"links split by lines and ifs make one set at the end",
         Node("[[Go A|A]]\nBetween.\n<<if true>>\n[[Go B|B]]\n<<endif>>\n<<if false>>\n[[Go "
              "C|C]]\n<<endif>>") +
             targets,
         {1},
         "LINE Between.\nOPTIONS Go A | Go B\nCHOOSE 1\nLINE In B.\nEND"},
        {"every link in an untaken branch ends the dialogue",
         Node("Before.\n<<if false>>\n[[Go A|A]]\n<<endif>>") + targets,
         {},
         "LINE Before.\nEND"},
        {"a single link is still a choice",
         Node("[[Only|A]]") + targets,
         {},
         "OPTIONS Only\nCHOOSE 0\nLINE In A.\nEND"},
        {"a jump goes at once and drops the gathered links",
         Node("[[Go A|A]]\n[[B]]\nNever shown.") + targets,
         {},
         "LINE In B.\nEND"},
        {"two links on one line, texts with values",
         Node("<<set $n to 2>>\n[[Take {$n}|A]] [[Leave|B]] #tag") + targets,
         {1},
         "OPTIONS Take 2 | Leave\nCHOOSE 1\nLINE In B.\nEND"},
        {"a missing destination fails when it is reached",
         Node("[[Nowhere]]"),
         {},
         "ERROR Test.yarn:3: there is no node named 'Nowhere'"},
        {"a chosen link to a missing node fails",
         Node("[[Go|Nowhere]]"),
         {},
         "OPTIONS Go\nCHOOSE 0\nERROR Test.yarn:3: there is no node named 'Nowhere'"},
    });
}

TEST_F(ScriptBehaviourTest, ShortcutOptionsShowAtOnceAndRunTheChosenBody) {
    // Choices count only the options that are offered. With A left out by its condition the set is
    // "B | C", so choice 1 means C. If no option is left, the dialogue ends there and the text
    // after the group does not run. In the nested row the inner body finishes, then the outer one,
    // and play continues after the outer group, which is why "After." follows "Deeper.".
    Check({
        {"empty bodies",
         Node("-> One\n-> Two\nAfter."),
         {1},
         "OPTIONS One | Two\nCHOOSE 1\nLINE After.\nEND"},
        {"nested groups",
         Node("-> Outer\n    Inside.\n    -> Deep 1\n        Deeper.\n    -> Deep 2\n-> Other\nAfter."),
         {0, 0},
         "OPTIONS Outer | Other\nCHOOSE 0\nLINE Inside.\nOPTIONS Deep 1 | Deep 2\nCHOOSE 0\nLINE "
         "Deeper.\nLINE "
         "After.\nEND"},
        {"false conditions leave options out",
         Node("-> A <<if false>>\n-> B\n-> C <<if 1 > 0>> #line:abc\nAfter."),
         {1},
         "OPTIONS B | C\nCHOOSE 1\nLINE After.\nEND"},
        {"all conditions false end the dialogue there",
         Node("-> A <<if false>>\n-> B <<if false>>\nNot reached."),
         {},
         "END"},
        {"a group inside an if",
         Node("<<if true>>\n    -> Yes\n        Picked.\n<<endif>>\nAfter."),
         {},
         "OPTIONS Yes\nCHOOSE 0\nLINE Picked.\nLINE After.\nEND"},
        {"blank lines and comments do not break a group",
         Node("-> A\n\n// note\n-> B"),
         {},
         "OPTIONS A | B\nCHOOSE 0\nEND"},
        {"option texts with values",
         Node("<<set $g to 5>>\n-> Pay {$g} coins\n-> Refuse"),
         {},
         "OPTIONS Pay 5 coins | Refuse\nCHOOSE 0\nEND"},
    });
}

TEST_F(ScriptBehaviourTest, CommandsAndStopReachTheRunner) {
    // A keyword counts only as a whole word, so "iffy" and "stopwatch" arrive as commands. Inline
    // values are worked out before the command is passed on: with $n at 2, {$n + 1} arrives as 3.
    // A stop ends the whole dialogue and not just the block around it, so "After." is missing when
    // "Quit" is chosen.
    Check({
        {"names that start with keywords",
         Node("<<settings>>\n<<iffy>>\n<<callout>>\n<<stopwatch>>\n<<p>>"),
         {},
         "COMMAND settings\nCOMMAND iffy\nCOMMAND callout\nCOMMAND stopwatch\nCOMMAND p\nEND"},
        {"values inside a command",
         Node("<<set $n to 2>>\n<<spawn_doober evil {$n + 1}>>"),
         {},
         "COMMAND spawn_doober evil 3\nEND"},
        {"jump is an ordinary command", Node("<<jump Elsewhere>>"), {}, "COMMAND jump Elsewhere\nEND"},
        {"stop inside an if", Node("One.\n<<if true>>\n<<stop>>\n<<endif>>\nNever."), {}, "LINE One.\nEND"},
        {"stop inside an option body",
         Node("-> Quit\n    <<stop>>\n-> Stay\nAfter."),
         {},
         "OPTIONS Quit | Stay\nCHOOSE 0\nEND"},
        {"hashtags after a command", Node("<<wait 1>> #pause"), {}, "COMMAND wait 1\nEND"},
    });
}

TEST_F(ScriptBehaviourTest, VisitedIsTrueOnceANodeHasCompleted) {
    // Start is not yet visited while its own line is shown. Leaving it by the jump completes it,
    // so Next sees True for Start and still False for itself.
    Check({
        {"visited before and after completion",
         "title: Start\n---\nStart: {visited(\"Start\")}\n[[Next]]\n===\n"
         "title: Next\n---\nNext: {visited(\"Start\")} {visited(\"Next\")}\n===\n",
         {},
         "LINE Start: False\nLINE Next: True False\nEND"},
    });
}

TEST_F(ScriptBehaviourTest, FunctionProblemsEndTheDialogueWithAnError) {
    Check({
        {"unknown function",
         Node("{nothing_here(1)}"),
         {},
         "ERROR Test.yarn:3: there is no function named 'nothing_here'"},
        {"wrong argument count",
         Node("{visited()}"),
         {},
         "ERROR Test.yarn:3: the function 'visited' takes 1 argument, but was given 0"},
        {"plural of a text",
         Node("<<set $n to \"many\">>\n[plural {$n} one=\"a\" other=\"b\"]"),
         {},
         "ERROR Test.yarn:4: [plural] needs a number, but its value is 'many'"},
    });
}

TEST_F(ScriptBehaviourTest, ANodeThatLoopsWithoutShowingAnythingEndsWithAnError) {
    EXPECT_EQ(
        RunScript("title: Start\n---\n[[Other]]\n===\ntitle: Other\n---\n<<set $n += 1>>\n[[Start]]\n===\n"),
        "ERROR Test.yarn:7: the dialogue ran 100000 steps without showing a line, options or a command; it "
        "may jump from node to node forever");
    // The same message also goes to the log, with "Yarn: " in front.
    EXPECT_EQ(
        _log.Messages(LogLevel::Error),
        std::vector<std::string>{"Yarn: Test.yarn:7: the dialogue ran 100000 steps without showing a line, "
                                 "options or a command; it may jump from node to node forever"});
}

}  // namespace

namespace {

// Returns the diagnostics, one per line as file:line:column: message, followed by the events of
// the run. If compiling gives no program, the diagnostics are the whole result. Any diagnostic
// that leaves a program intact would stand before the events, so a test that expects only events
// also checks that there was none.
std::string CompileAndRun(std::string_view file, std::string_view text, const std::string& start) {
    Yarn::CompileResult compiled = Yarn::Compiler::Compile(file, text);
    std::string out;
    for (const Yarn::Diagnostic& diagnostic : compiled.diagnostics) {
        out += diagnostic.file + ":" + std::to_string(diagnostic.line) + ":" +
               std::to_string(diagnostic.column) + ": " + diagnostic.message + "\n";
    }
    if (compiled.program == nullptr) {
        return out;
    }
    // Storage and library are new for each call, so no variable carries over from one script to
    // the next.
    Yarn::InMemoryVariableStorage storage;
    Yarn::Library library;
    Yarn::ScriptedRunner runner(storage, library);
    for (const std::string& event : runner.Run(compiled.program, start, {}).events) {
        out += event + "\n";
    }
    return out;
}

TEST(SourceFormats, EditorExportAndBareNodeFilesCompile) {
    Log log;
    log.SetEcho(false);
    Log::Scope scope(log);
    // The nodes come from a JSON list, and extra keys such as position and colorID do no harm. $n
    // was never set and shows as "null".
    EXPECT_EQ(CompileAndRun("Dialogue.json",
                            R"([{"title": "Start", "tags": "", "body": "Hi {$n}.\n[[Next]]",
                                "position": {"x": 0, "y": 0}, "colorID": 0},
                               {"title": "Next", "tags": "end", "body": "Bye."}])",
                            "Start"),
              "LINE Hi null.\nLINE Bye.\nEND\n");
    // An error inside a body is placed by node title and by line and column within that body. The
    // closing brace of "{1 +}" is the fifth character on the second line, hence [Start]:2:5.
    EXPECT_EQ(CompileAndRun("Dialogue.json", R"([{"title": "Start", "body": "Fine.\n{1 +}"}])", "Start"),
              "Dialogue.json[Start]:2:5: expected a value, but found '}'\n");
    EXPECT_EQ(CompileAndRun("Dialogue.json", "[\n  {\"title\": }\n]", "Start"),
              "Dialogue.json:2:13: this is not valid JSON; an editor export is a list of nodes like "
              "[{\"title\": \"Start\", \"body\": \"...\"}]\n");
    // 1e999 is beyond the range of a double. The whole export is refused even though the number
    // belongs to a key no dialogue needs, and the message points to the start of the file.
    EXPECT_EQ(
        CompileAndRun("Dialogue.json", R"([{"title": "Start", "colorID": 1e999}])", "Start"),
        "Dialogue.json:1:1: this export cannot be read: it holds a number too large to read, or is not valid "
        "JSON\n");
    // Nodes are counted from 1 in this message, so the first entry of the list is node 1.
    EXPECT_EQ(CompileAndRun("Dialogue.json", R"([{"body": "Hi."}])", "Start"),
              "Dialogue.json:1:1: node 1 of the export has no text 'title'\n");
    // A .node file is a bare body without headers or separators. Its title comes from the file
    // name without folder and extension, so "scripts/Intro.node" is started as "Intro".
    EXPECT_EQ(CompileAndRun("scripts/Intro.node", "Hello.\n<<wave>>\n", "Intro"),
              "LINE Hello.\nCOMMAND wave\nEND\n");
}

}  // namespace
