// Inputs that once crashed a fuzz target, replayed the way the target plays them: each must now
// load and play with the logged problem it is about, and nothing else going wrong.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/ContentInput.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/support/TestEngine.h"

namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(PACTUM_FIXTURES_DIR) + "/fuzz/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(ContentFuzzRegression, CrashInputsNowLoadAndPlayWithTheirProblemLogged) {
    const struct {
        const char* file;
        const char* error;
    } rows[] = {
        {"content/number-too-large.json",
         "Data: scenes/Fuzz.json: invalid JSON: at line 1, column 41: the number 1e400 is too large"},
        {"content/level-loader-without-dialogue-event.json",
         "the required field _dialogueCompleted is not set"},
        {"content/bonus-level-without-references.json", "the required field _levelIndex is not set"},
        // Once aborted the checker's reference pass, which read every object's name as a string.
        {"content/scene-name-not-a-string.json",
         "scenes/Fuzz.json: name: expects a string, not the number 5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string input = Fixture(row.file);
        ASSERT_FALSE(input.empty());
        TempFolder workspace;
        TestEngine engine;
        PlayContentInput(engine, workspace.Path(), input);
        EXPECT_TRUE(Contains(engine.Errors(), row.error)) << ::testing::PrintToString(engine.Errors());
    }
}

// Children nested far deeper than content allows: the loaders refused the file, but the checker's
// reference pass parsed it without a limit and recursed once per level (a stack overflow at 10,000
// levels under the sanitizers). Made here rather than kept as a file: it is 160 KB of brackets.
TEST(ContentFuzzRegression, ChildrenNestedTenThousandDeepAreRefusedByEveryPass) {
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < 10000; ++i) {
        scene += R"({"children": [)";
    }
    for (int i = 0; i < 10000; ++i) {
        scene += "]}";
    }
    scene += "]}";
    TempFolder workspace;
    TestEngine engine;
    PlayContentInput(engine, workspace.Path(), scene);
    EXPECT_TRUE(Contains(engine.Errors(), "scenes/Fuzz.json: invalid JSON"))
        << ::testing::PrintToString(engine.Errors());
    EXPECT_TRUE(Contains(engine.Errors(), "nest deeper than")) << ::testing::PrintToString(engine.Errors());
}

}  // namespace
