// Compile errors as a writer sees them: where (line and column) and what, every one in one pass.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/dialogue/Compiler.h"

#include "tests/engine/dialogue/ScriptRun.h"

namespace {

// One script that must fail to compile, with the complete text the writer gets back for it. The
// texts are whole messages, not fragments, so rewording a message in the compiler means editing
// its row here too.
struct ErrorCase {
    const char* name;
    std::string script;
    const char* errors;  // each "file:line:col: error: message", one per line
};

TEST(CompilerErrors, ReportWhereAndWhatInWordsAWriterUnderstands) {
    const std::vector<ErrorCase> cases = {
        {"unclosed if", Node("<<if $a>>\nHi."),
         "Test.yarn:3:1: error: this <<if>> is never closed: add <<endif>> after its last line"},
        {"else without if", Node("<<else>>"),
         "Test.yarn:3:1: error: <<else>> has no <<if>> to belong to (an <<if>> outside an option's body "
         "cannot be continued inside it)"},
        {"else inside an option body that belongs outside",
         Node("<<if true>>\n-> A\n    <<else>>\n<<endif>>"),
         "Test.yarn:5:5: error: <<else>> has no <<if>> to belong to (an <<if>> outside an option's body "
         "cannot be continued inside it)"},
        {"elseif after else", Node("<<if true>>\n<<else>>\n<<elseif false>>\n<<endif>>"),
         "Test.yarn:5:1: error: <<elseif>> cannot come after <<else>>"},
        {"if without a condition", Node("<<if>>\n<<endif>>"),
         "Test.yarn:3:5: error: <<if>> needs a condition, like <<if $gold > 5>>"},
        {"duplicate title", "title: Start\n---\n===\ntitle: Start\n---\n===\n",
         "Test.yarn:4:1: error: there is already a node named 'Start' (at Test.yarn:1)"},
        {"bad indentation in an option body", Node("-> A\n        Deep.\n    Less deep.\n-> B"),
         "Test.yarn:5:5: error: bad indentation: this line is indented less than the lines above it in the "
         "option's body, but more than the option's '->'"},
        {"unterminated string", Node("<<set $a to \"open>>"),
         "Test.yarn:3:13: error: this text in quotes is never closed: add a '\"' at its end"},
        {"line starting with a hashtag", Node("#tag"),
         "Test.yarn:3:1: error: a line cannot start with '#': hashtags go at the end of a line, option or "
         "command"},
        {"command after text", Node("Hello <<set $a to 1>>"),
         "Test.yarn:3:7: error: a command cannot follow text on the same line: only <<if ...>> may follow a "
         "line's text"},
        {"set without to", Node("<<set $a 5>>"),
         "Test.yarn:3:10: error: expected 'to' or '=' after '$a', but found '5'"},
        {"set of no variable", Node("<<set a to 5>>"),
         "Test.yarn:3:7: error: <<set>> needs a variable to set, like <<set $gold to 10>>, but found 'a'"},
        {"single = in a condition", Node("<<if $a = 1>>\n<<endif>>"),
         "Test.yarn:3:9: error: use '==' or 'is' to compare; '=' only sets a variable in <<set>>"},
        {"missing operand", Node("Total: {1 +}"), "Test.yarn:3:12: error: expected a value, but found '}'"},
        {"unclosed brace", Node("Total: {$a"),
         "Test.yarn:3:11: error: expected '}' to close the '{' at column 8, but found the end of the line"},
        {"unclosed parenthesis", Node("<<if (1 + 2 > 3>>\n<<endif>>"),
         "Test.yarn:3:16: error: expected ')' to close the '(' at column 6, but found '>>'"},
        {"word that is not a value", Node("<<if gold > 3>>\n<<endif>>"),
         "Test.yarn:3:6: error: 'gold' is not a value: write text in quotes, a $variable, or call a function "
         "with parentheses"},
        {"call without a function", Node("<<call 1 + 2>>"),
         "Test.yarn:3:8: error: <<call>> needs a function call, like <<call play_sound(\"bell\")>>"},
        {"unclosed command", Node("<<wave"),
         "Test.yarn:3:1: error: this command is never closed: add '>>' at its end"},
        {"unclosed link", Node("[[Go|There"),
         "Test.yarn:3:1: error: this link is never closed: add ']]' at its end"},
        {"link glued to an option's text", Node("-> Go [[There]]"),
         "Test.yarn:3:7: error: a link '[[...]]' must start its own line, not follow an option's text"},
        {"node name with a space", Node("[[Go|Over there]]"),
         "Test.yarn:3:6: error: 'Over there' cannot be a node's name: names cannot contain spaces or any of "
         "[ ] < > { } | : # $"},
        {"title with a space", "title: My Node\n---\n===\n",
         "Test.yarn:1:8: error: 'My Node' cannot be a node's title: titles cannot contain spaces or any of [ "
         "] < > { } | : # $"},
        {"no title", "tags: a\n---\n===\n",
         "Test.yarn:2:1: error: this node has no title: add a line 'title: Name' above its '---'"},
        {"never closed node", "title: Start\n---\nHi.\n",
         "Test.yarn:1:1: error: the node 'Start' is never closed: add '===' after its last line"},
        {"text after the last node", Node("Hi.") + "Stray words\n",
         "Test.yarn:5:1: error: this text is not part of any node: a node is 'title: Name', then '---', its "
         "lines, and '==='"},
        {"header line without a colon", "title: Start\nnot a header\n---\n===\n",
         "Test.yarn:2:1: error: expected a header such as 'title: Name', or '---' to begin the node's body"},
        {"option without text", Node("->\n-> B"), "Test.yarn:3:1: error: this option has no text after '->'"},
        {"command after an option", Node("-> A <<wave>>"),
         "Test.yarn:3:6: error: only <<if ...>> may follow an option's text; a command needs a line of its "
         "own in the option's body"},
        {"number without decimals", Node("{1.}"),
         "Test.yarn:3:3: error: a number needs digits after its decimal point"},
        {"dollar without a name", Node("{$}"),
         "Test.yarn:3:2: error: a variable needs a name after '$', like $gold"},
        {"empty hashtag", Node("Hi # there"),
         "Test.yarn:3:4: error: a '#' must be followed by the hashtag's text, like #happy"},
        {"three errors in one pass", Node("<<set $a 1>>\nFine line.\n{1 +}\n<<elseif true>>"),
         "Test.yarn:3:10: error: expected 'to' or '=' after '$a', but found '1'\n"
         "Test.yarn:5:5: error: expected a value, but found '}'\n"
         "Test.yarn:6:1: error: <<elseif>> has no <<if>> to belong to (an <<if>> outside an option's body "
         "cannot be continued inside it)"},
    };
    for (const ErrorCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The whole result is compared, so a row also fails when one mistake brings a second,
        // follow-up error with it. A script that compiles and runs would return its events instead
        // and fail here as well.
        EXPECT_EQ(RunScript(row.script), row.errors);
    }
}

// Three ways to nest, each far enough to pass the limit of 64 levels. The compiler has to stop at
// the limit with an error, because following input of any depth by recursion could exhaust the
// stack.
TEST(CompilerErrors, DeepNestingIsReportedNotFollowed) {
    std::string ifs;
    for (int i = 0; i < 70; ++i) {
        ifs += "<<if true>>\n";
    }
    std::string result = RunScript(Node(ifs));
    // Only the nesting error is searched for, since these <<if>> blocks are also left unclosed and
    // the result may hold more than this one message.
    EXPECT_NE(
        result.find(
            "Test.yarn:67:1: error: this is nested too deeply (more than 64 levels of <<if>> and options "
            "inside each other)"),
        std::string::npos)
        << result;

    // The brace takes column 1 and the parentheses start at column 2, so the 65th stands at column
    // 66. Here the result must equal the one message: the other parentheses, close to 100000 of
    // them and none closed, may add no errors of their own.
    std::string parentheses(100000, '(');
    EXPECT_EQ(RunScript(Node("{" + parentheses + "}")),
              "Test.yarn:3:66: error: this expression is nested too deeply (more than 64 levels)");
    std::string options;
    for (int i = 0; i < 100; ++i) {
        options += std::string(static_cast<std::size_t>(i), ' ') + "-> Deeper\n";
    }
    EXPECT_NE(RunScript(Node(options)).find("Test.yarn:67:"), std::string::npos);
}

TEST(CompilerErrors, FormattedDiagnosticPointsAtTheColumnUnderTheSourceLine) {
    // Columns count characters, not bytes. The tab is one, the face with its space takes columns 2
    // to 11, the opening brace is at 12 and the closing one at 16. Counted in UTF-8 bytes the same
    // brace would be at 20, because the two macrons take two bytes each and the middle letter
    // three.
    Yarn::CompileResult result = Yarn::Compiler::Compile("Inn.yarn", Node("\t¯\\_(ツ)_/¯ {1 +}"));
    ASSERT_EQ(result.diagnostics.size(), 1u);
    // The caret line repeats the source line's tab and then has 14 spaces, which puts the caret at
    // column 16. With the tab kept as a tab, the indentation matches whatever tab width the
    // reader's terminal uses.
    EXPECT_EQ(result.diagnostics[0].Format(),
              "Inn.yarn:3:16: error: expected a value, but found '}'\n"
              "\t¯\\_(ツ)_/¯ {1 +}\n"
              "\t              ^");

    // The same diagnostic must reach the log as a single error message, its three lines kept
    // together behind the prefix "Yarn: ".
    Log log;
    log.SetCapture(true);
    log.SetEcho(false);
    Log::Scope scope(log);
    Yarn::LogDiagnostics(result.diagnostics);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Yarn: Inn.yarn:3:16: error: expected a value, but found '}'\n"
                                       "\t¯\\_(ツ)_/¯ {1 +}\n"
                                       "\t              ^"});
}

TEST(CompilerWarnings, PointAtMissingNodesUnreachableNodesAndIgnoredConditions) {
    Yarn::CompileOptions options;
    // The third warning depends on this option: it asks for the check that every node can be
    // reached from 'Start'.
    options.checkReachability = true;
    Yarn::CompileResult result =
        Yarn::Compiler::Compile("Test.yarn",
                                "title: Start\n---\nHi <<if $a>>\n[[Go|Nowhere]]\n[[Linked]]\n===\n"
                                "title: Linked\n---\n===\ntitle: Orphan\n---\n===\n",
                                options);
    // The warnings are put together by hand from the separate fields, so this test checks file,
    // line, column and message without relying on Format().
    std::vector<std::string> warnings;
    for (const Yarn::Diagnostic& diagnostic : result.diagnostics) {
        EXPECT_EQ(diagnostic.severity, Yarn::Severity::Warning);
        warnings.push_back(diagnostic.file + ":" + std::to_string(diagnostic.line) + ":" +
                           std::to_string(diagnostic.column) + ": " + diagnostic.message);
    }
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "Test.yarn:3:4: this <<if>> has no effect after a line: the line always shows; put the "
                  "line between <<if ...>> and <<endif>> instead",
                  "Test.yarn:4:6: there is no node named 'Nowhere'",
                  "Test.yarn:10:1: no link or jump leads to the node 'Orphan' from 'Start'",
              }));
    // Warnings do not stop the compile: even with a link to a node that does not exist, there is a
    // program to run.
    EXPECT_NE(result.program, nullptr);
}

}  // namespace
