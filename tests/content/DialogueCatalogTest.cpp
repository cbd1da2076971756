/*
 * Checks how dialogue text becomes a translation catalog: entries gathered from a compiled script,
 * one string quoted for a PO file, and one entry written into the template. The first test
 * compiles a fixture script and compares the entries with a table, row by row. The other two build
 * their input by hand, so they depend on neither the compiler nor the fixture.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/dialogue/Compiler.h"

#include "LineCatalog.h"

namespace {

std::string ReadFixture(const std::string& path) {
    // Binary mode keeps the fixture's bytes as they are, line ends included. A file that cannot be
    // opened gives an empty string.
    std::ifstream in(std::string(PACTUM_FIXTURES_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One row of the table. The context is an id such as 0000a001 or, in other rows, the file and
// line, as in Lines.yarn:5. An empty speaker means the entry must have none.
struct Expected {
    const char* context;
    const char* node;
    const char* speaker;
    const char* text;
    bool option;
};

// Every line and option of the fixture comes out once, in reading order, with the words as
// written (substitutions and format functions whole; conditions, hashtags and comments out).
TEST(DialogueCatalog, HasEveryLineAndOptionOnceWithItsContext) {
    const std::string text = ReadFixture("tools/lines/Lines.yarn");
    const Yarn::CompileResult result = Yarn::Compiler::Compile("Lines.yarn", text);
    ASSERT_NE(result.program, nullptr);
    const std::vector<CatalogEntry> entries = CatalogEntries(*result.program, {text});
    const std::vector<Expected> expected = {
        {"0000a001", "Start", "", "Welcome, {$name}.", false},
        {"0000a002", "Start", "Player", "She said \"go\" and left a \\ on the door.", false},
        {"Lines.yarn:5", "Start", "", "You have [plural {$coins} one=\"% coin\" other=\"% coins\"].", false},
        {"0000a003", "Start", "", "Ask about the door", true},
        {"Lines.yarn:7", "Start", "Player", "What door?", false},
        {"Lines.yarn:8", "Start", "", "Leave", true},
        {"Lines.yarn:10", "Start", "", "Walk away", true},
        {"0000a004", "Goodbye", "", "Tab\there.", false},
    };
    // A different count ends the test here, because the loop indexes entries by the rows of
    // expected and would read past the end of a shorter list.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].context);
        EXPECT_EQ(entries[i].context, expected[i].context);
        EXPECT_EQ(entries[i].node, expected[i].node);
        EXPECT_EQ(entries[i].speaker, expected[i].speaker);
        EXPECT_EQ(entries[i].text, expected[i].text);
        EXPECT_EQ(entries[i].option, expected[i].option);
        EXPECT_EQ(entries[i].file, "Lines.yarn");
    }
}

TEST(DialogueCatalog, QuotesTextByPoRules) {
    // Empty text still gets its pair of quotes, and the two UTF-8 bytes of the accented letter
    // pass through unescaped.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "\"plain\""},
        {"a \"quote\"", "\"a \\\"quote\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"two\nlines\tand tab\r", "\"two\\nlines\\tand tab\\r\""},
        {"", "\"\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
    };
    for (const auto& [text, quoted] : cases) {
        EXPECT_EQ(PoQuote(text), quoted);
    }
}

// An entry in the template: comments, reference, context and text, with an empty translation.
TEST(DialogueCatalog, TemplateEntryCarriesNodeSpeakerPlaceAndContext) {
    CatalogEntry entry;
    entry.context = "0000a002";
    entry.node = "Start";
    entry.file = "dialogue/Lines.yarn";
    entry.line = 4;
    entry.speaker = "Player";
    entry.text = "She said \"go\".";
    const std::string pot = WriteTemplate({entry});
    EXPECT_NE(pot.find("\"Content-Type: text/plain; charset=UTF-8\\n\"\n"), std::string::npos);
    // One unbroken string is searched for, so the order of the parts is checked along with their
    // words.
    EXPECT_NE(pot.find("\n#. node: Start\n#. speaker: Player\n#: dialogue/Lines.yarn:4\n"
                       "msgctxt \"0000a002\"\nmsgid \"She said \\\"go\\\".\"\nmsgstr \"\"\n"),
              std::string::npos)
        << pot;
}

}  // namespace
