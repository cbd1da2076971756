#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/dialogue/Compiler.h"

#include "DialogueRules.h"
#include "LineTags.h"

namespace {

using Ids = std::set<std::string, std::less<>>;

// The script with every " #line:xxxxxxxx" taken out again.
std::string WithoutLineIds(std::string text) {
    constexpr std::string_view kTag = " #line:";
    for (std::size_t at = text.find(kTag); at != std::string::npos; at = text.find(kTag, at + 1)) {
        const std::string id = text.substr(at + kTag.size(), 8);
        if (id.size() == 8 && id.find_first_not_of("0123456789abcdef") == std::string::npos) {
            text.erase(at, kTag.size() + 8);
        }
    }
    return text;
}

struct TagCase {
    const char* name;
    const char* script;
    std::size_t lines;  // lines and options the script has
};

class LineIdTagging : public testing::TestWithParam<TagCase> {};

// Each script is tagged, then tagged again: the first run gives every line and option an id of its
// own and changes no other byte; the second finds nothing to add.
TEST_P(LineIdTagging, GivesEveryLineAnIdOnceAndKeepsTheRestOfTheFile) {
    const TagCase& c = GetParam();
    Ids used;
    const TagResult first = TagScript("Test.yarn", c.script, used);
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(WithoutLineIds(first.text), c.script);

    const Yarn::CompileResult compiled = Yarn::Compiler::Compile("Test.yarn", first.text);
    ASSERT_NE(compiled.program, nullptr);
    Ids ids;
    const std::vector<TextLine> lines = TextLines(*compiled.program);
    EXPECT_EQ(lines.size(), c.lines);
    for (const TextLine& line : lines) {
        const std::string_view id = LineId(compiled.program->Line(line.line));
        EXPECT_FALSE(id.empty()) << "line " << compiled.program->Line(line.line).line;
        ids.emplace(id);
    }
    EXPECT_EQ(ids.size(), c.lines) << "every line has an id of its own";

    Ids again;
    CollectLineIds("Test.yarn", first.text, again);
    EXPECT_EQ(again, ids);
    const TagResult second = TagScript("Test.yarn", first.text, again);
    EXPECT_EQ(second.error, "");
    EXPECT_EQ(second.added, 0u);
    EXPECT_EQ(second.text, first.text);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LineIdTagging,
    testing::Values(
        TagCase{"LinesAndOptions",
                "title: Start\n---\nHello there.\n-> Yes\n    Player: Yes.\n-> No <<if $brave>>\n"
                "    Player: No.\n===\n",
                5},
        // The same words twice in one node still get two ids.
        TagCase{"RepeatedText", "title: Start\n---\nAgain.\nAgain.\n===\n", 2},
        TagCase{"CommentsHashtagsAndTrailingBlanks",
                "title: Start\n---\nA line. // a note\nA sad line. #sad\nA spaced line.   \n"
                "Tagged already. #line:intro\n===\n",
                4},
        TagCase{"CarriageReturnsAndSubstitutions",
                "title: Start\r\n---\r\nYou have {$coins} coins.\r\n<<wait 1>>\r\n[[Leave|Start]]\r\n===\r\n",
                2}),
    [](const testing::TestParamInfo<TagCase>& param) { return std::string(param.param.name); });

// An id the other scripts already use is never given again, even where the hash would give it.
TEST(LineIdTagging, NeverGivesAnIdAlreadyInUse) {
    const std::string script = "title: Start\n---\nHello.\n===\n";
    Ids used;
    const TagResult first = TagScript("Test.yarn", script, used);
    ASSERT_EQ(used.size(), 1u);
    Ids taken = used;
    const TagResult second = TagScript("Test.yarn", script, taken);
    ASSERT_EQ(second.error, "");
    EXPECT_NE(second.text, first.text);
    EXPECT_EQ(taken.size(), 2u);
}

// A line a tag cannot follow (its text runs into a link) is refused with its place, not changed.
TEST(LineIdTagging, RefusesALineTheTagWouldNotBelongTo) {
    Ids used;
    const TagResult result = TagScript("Test.yarn", "title: Start\n---\nOff you go [[Start]]\n===\n", used);
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(result.error.rfind("Test.yarn:3: ", 0), 0u) << result.error;
}

// The same id on two lines, in one script or in two, is an error at the second, naming the first.
TEST(LineIdRules, ReportsADuplicateIdWhereItIsWrittenAgain) {
    const std::string a = "title: Start\n---\nOne. #line:0000000a\nTwo. #line:0000000b\n===\n";
    const std::string b = "title: Start\n---\nAnother. #line:0000000c\nThree. #line:0000000b\n===\n";
    DialogueRules rules({});
    std::vector<Yarn::Diagnostic> found;
    rules.CheckProgram(Yarn::Compiler::Compile("A.yarn", a), {a}, nullptr, {}, true, found);
    EXPECT_TRUE(found.empty());
    rules.CheckProgram(Yarn::Compiler::Compile("B.yarn", b), {b}, nullptr, {}, true, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].severity, Yarn::Severity::Error);
    EXPECT_EQ(found[0].file, "B.yarn");
    EXPECT_EQ(found[0].line, 4u);
    EXPECT_EQ(found[0].column, 8u);
    EXPECT_NE(found[0].message.find("'0000000b'"), std::string::npos) << found[0].message;
    EXPECT_NE(found[0].message.find("A.yarn:4"), std::string::npos) << found[0].message;
}

}  // namespace
