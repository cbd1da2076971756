// How statements may be laid out in a node (several on one line, headers written loosely), and
// what the checker reports about a whole dialogue in each kind of file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "tests/engine/dialogue/ScriptRun.h"

namespace {

// One table row. RunScript returns either the play's events or the compile errors as one string,
// so rows that should play and rows that should be refused share this shape. An empty choices list
// still gives "CHOOSE 0" in the rows that offer a link.
struct LayoutCase {
    const char* name;
    std::string script;
    std::vector<std::size_t> choices;
    const char* transcript;
};

// Gives each test a log of its own with echo off. _scope refers to _log, so _log must stay
// declared first: members are built in that order and destroyed in reverse, which keeps the log
// alive for as long as the scope.
class StatementLayoutTest : public testing::Test {
protected:
    StatementLayoutTest() {
        _log.SetCapture(true);
        _log.SetEcho(false);
    }

    // Compares whole transcripts, so an extra event or a changed order fails the row. EXPECT_EQ
    // lets the remaining rows run, and the trace names the row that failed.
    void Check(const std::vector<LayoutCase>& cases) {
        for (const LayoutCase& row : cases) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(RunScript(row.script, row.choices), row.transcript);
        }
    }

    Log _log;
    Log::Scope _scope{_log};
};

// A second node for links to land on. It is appended after Node(...), so the line numbers of the
// first node stay as they are.
const std::string kDoor = "title: Door\n---\nIt opens.\n===\n";

TEST_F(StatementLayoutTest, StatementsWithoutTextBetweenThemShareALine) {
    // A link with a label, such as [[Knock|Door]], becomes an option, while a bare [[Door]] jumps
    // with no OPTIONS event. Options wait for the rest of the node: in the row with <<knock>>
    // after the link, the command plays before the choice is offered. The rows that test $key
    // without setting it rely on an unset variable counting as false.
    Check({
        {"two sets", Node("<<set $a to 1>><<set $b to 2>>\n{$a} {$b}"), {}, "LINE 1 2\nEND"},
        {"two commands with a space between",
         Node("<<wave>> <<bow deeply>>"),
         {},
         "COMMAND wave\nCOMMAND bow deeply\nEND"},
        {"a link inside a one-line if, taken",
         Node("<<set $key to true>>\n<<if $key>>[[Open the door|Door]]<<endif>>") + kDoor,
         {},
         "OPTIONS Open the door\nCHOOSE 0\nLINE It opens.\nEND"},
        {"a link inside a one-line if, not taken",
         Node("<<if $key>>[[Open the door|Door]]<<endif>>\nLocked.") + kDoor,
         {},
         "LINE Locked.\nEND"},
        {"a whole if, else and endif on one line",
         Node("<<if false>><<wave>><<elseif false>><<nod>><<else>><<bow>><<endif>> <<smile>>"),
         {},
         "COMMAND bow\nCOMMAND smile\nEND"},
        {"a jump after a set", Node("<<set $a to 5>> [[Door]]") + kDoor, {}, "LINE It opens.\nEND"},
        {"a command after a link, then hashtags",
         Node("[[Knock|Door]] <<knock>> #loud") + kDoor,
         {},
         "COMMAND knock\nOPTIONS Knock\nCHOOSE 0\nLINE It opens.\nEND"},
        {"text after a command is a line of its own",
         Node("<<set $n to 2>> {$n} apples"),
         {},
         "LINE 2 apples\nEND"},
        {"statements on one line inside an option's body",
         Node("-> Greet\n    <<wave>><<set $g to 1>>\n    Greeted {$g}.\n-> Leave\nAfter."),
         {0},
         "OPTIONS Greet | Leave\nCHOOSE 0\nCOMMAND wave\nLINE Greeted 1.\nLINE After.\nEND"},
    });
}

TEST_F(StatementLayoutTest, TextFollowedByACommandIsStillAnError) {
    Check({
        {"a command after text",
         Node("Hello <<wave>>"),
         {},
         "Test.yarn:3:7: error: a command cannot follow text on the same line: only <<if ...>> may follow a "
         "line's text"},
        {"an error in the first statement leaves the rest of its line unread",
         Node("<<set $a 1>><<set $b 2>>"),
         {},
         "Test.yarn:3:10: error: expected 'to' or '=' after '$a', but found '1'"},
    });
}

// Other Yarn 1 runtimes end a line's text with <<endif>>, <<else>>, <<elseif>> or a link; the
// statement is read as if it began the next line, and the compiler warns at it.
TEST_F(StatementLayoutTest, ABlockEndOrALinkAfterTextIsReadAsTheNextStatement) {
    // Needs a warning next to the transcript because RunScript leaves warnings out of what it
    // returns.
    struct DialectCase {
        const char* name;
        std::string script;
        const char* transcript;
        const char* warning;
    };
    // The column is where the statement starts after the text: in "<<if $a>>yes<<endif>>" the
    // condition takes columns 1 to 9 and "yes" 10 to 12, so the warning is at 13. The text also
    // loses the space before the statement, as "Go on [[Door]]" plays "LINE Go on".
    const std::vector<DialectCase> cases = {
        {"text inside a one-line if, taken", Node("<<set $a to true>>\n<<if $a>>yes<<endif>>\nAfter."),
         "LINE yes\nLINE After.\nEND",
         "Test.yarn:4:13: warning: this <<endif>> follows the line's text: it is read as if it began the "
         "next "
         "line; put it on a line of its own"},
        {"text inside a one-line if, not taken", Node("<<if $a>>yes<<endif>>\nAfter."), "LINE After.\nEND",
         "Test.yarn:3:13: warning: this <<endif>> follows the line's text: it is read as if it began the "
         "next "
         "line; put it on a line of its own"},
        {"else after a branch's text", Node("<<if $a>>\nYes. <<else>>\nNo.\n<<endif>>"), "LINE No.\nEND",
         "Test.yarn:4:6: warning: this <<else>> follows the line's text: it is read as if it began the next "
         "line; put it on a line of its own"},
        {"elseif after a branch's text", Node("<<if $a>>\nA.<<elseif true>>\nB.\n<<endif>>"), "LINE B.\nEND",
         "Test.yarn:4:3: warning: this <<elseif>> follows the line's text: it is read as if it began the "
         "next "
         "line; put it on a line of its own"},
        {"a jump after text", Node("Go on [[Door]]") + kDoor, "LINE Go on\nLINE It opens.\nEND",
         "Test.yarn:3:7: warning: this link follows the line's text: it is read as if it began the next "
         "line; "
         "put it on a line of its own"},
        {"a link option after text", Node("Knock? [[Knock|Door]]") + kDoor,
         "LINE Knock?\nOPTIONS Knock\nCHOOSE 0\nLINE It opens.\nEND",
         "Test.yarn:3:8: warning: this link follows the line's text: it is read as if it began the next "
         "line; "
         "put it on a line of its own"},
    };
    for (const DialectCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RunScript(row.script), row.transcript);
        std::vector<std::string> warnings;
        // Compiles the script a second time, since RunScript hands back a string and not the
        // compile result. Severity is not filtered here, so an unexpected error would show up in
        // the list too.
        for (const Yarn::Diagnostic& diagnostic :
             Yarn::Compiler::Compile("Test.yarn", row.script).diagnostics) {
            // Keeps the first line of the formatted diagnostic. Without a newline, find gives npos
            // and substr keeps the whole string.
            const std::string line = diagnostic.Format();
            warnings.push_back(line.substr(0, line.find('\n')));
        }
        // Comparing with a one-element list also checks the count: no warning, or a second one,
        // fails the row.
        EXPECT_EQ(warnings, std::vector<std::string>{row.warning});
    }
}

TEST_F(StatementLayoutTest, HeadersMayHaveSpacesBeforeTheirColon) {
    Check({
        {"a space before the colon", "title : Start\n---\nHi.\n===\n", {}, "LINE Hi.\nEND"},
        {"spaces and a tab around the colon, tags too",
         "title\t:  Start\ntags :  a b\n---\nHi.\n===\n",
         {},
         "LINE Hi.\nEND"},
        {"a word without a colon is still no header",
         "title Start\n---\n===\n",
         {},
         "Test.yarn:1:1: error: expected a header such as 'title: Name', or '---' to begin the node's body\n"
         "Test.yarn:2:1: error: this node has no title: add a line 'title: Name' above its '---'"},
    });
}

// The checker's view of a dialogue: each file kind, with no Start node and a node no link reaches.
TEST(DialogueCheck, MissingStartAndUnreachableNodesAreWarningsInEveryFileKind) {
    struct CheckCase {
        const char* file;
        std::string text;
        std::vector<std::string> warnings;
    };
    // The Talk rows have no Start, so there is nothing to measure reach from: their unlinked Aside
    // goes unreported and the missing Start is the one warning. Start.json has a Start that links
    // to Next, which leaves Aside as the one unreached node. Diagnostics from JSON carry the
    // node's title in brackets and count lines within its body.
    const std::vector<CheckCase> cases = {
        {"Talk.yarn",
         "title: Intro\n---\nHi.\n===\ntitle: Aside\n---\n===\n",
         {"Talk.yarn:1:1: warning: there is no node named 'Start' to begin the dialogue"}},
        {"Talk.json",
         R"([{"title": "Intro", "body": "Hi."}, {"title": "Aside", "body": ""}])",
         {"Talk.json[Intro]:1:1: warning: there is no node named 'Start' to begin the dialogue"}},
        {"Talk.node",
         "Hi.\n",
         {"Talk.node:1:1: warning: there is no node named 'Start' to begin the dialogue"}},
        {"Start.json",
         R"([{"title": "Start", "body": "[[Next]]"}, {"title": "Next", "body": ""},
             {"title": "Aside", "body": ""}])",
         {"Start.json[Aside]:1:1: warning: no link or jump leads to the node 'Aside' from 'Start'"}},
    };
    Log log;
    log.SetEcho(false);
    // Declared after log so that it is destroyed before it. This test does not use the fixture and
    // sets up its own log.
    Log::Scope scope(log);
    Yarn::CompileOptions options;
    // The expected warning about 'Aside' depends on this option.
    options.checkReachability = true;
    for (const CheckCase& row : cases) {
        SCOPED_TRACE(row.file);
        Yarn::CompileResult result = Yarn::Compiler::Compile(row.file, row.text, options);
        std::vector<std::string> messages;
        for (const Yarn::Diagnostic& diagnostic : result.diagnostics) {
            std::string formatted = diagnostic.Format();
            messages.push_back(formatted.substr(0, formatted.find('\n')));
        }
        EXPECT_EQ(messages, row.warnings);
        // Warnings must not stop the compile: the result has no errors and still carries a
        // program.
        EXPECT_FALSE(result.HasErrors());
        EXPECT_NE(result.program, nullptr);
    }
}

}  // namespace
