// Runs each script of the Yarn 1 conformance suite against its test plan. The suite is another
// project's test data and stays outside this repository: its folder is the CMake cache setting
// PACTUM_YARN_CONFORMANCE_DIR (default ../shared/yarn-conformance beside the source tree). Without
// it these cases are skipped with one message that says where to put it.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/InMemoryVariableStorage.h"
#include "engine/dialogue/ScriptedRunner.h"

#include "tests/support/TestFiles.h"

namespace {

bool SuitePresent() {
    std::error_code error;
    return std::filesystem::is_directory(PACTUM_YARN_CONFORMANCE_DIR, error);
}

std::string Trim(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

struct Plan {
    std::vector<std::string> steps;  // "line: ...", "option: ...", "select: N", "command: ...", "stop:"
    std::vector<std::size_t> choices;
};

Plan ReadPlan(const std::string& text) {
    Plan plan;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::size_t colon = line.find(':');
        std::string kind = line.substr(0, colon);
        std::string value = Trim(line.substr(colon + 1));
        if (kind == "select") {
            plan.choices.push_back(std::stoul(value) - 1);
        }
        plan.steps.push_back(kind + ": " + value);
    }
    return plan;
}

// The runner's events in the plan's own words.
std::vector<std::string> AsPlanSteps(const std::vector<std::string>& events) {
    std::vector<std::string> steps;
    for (const std::string& event : events) {
        std::size_t space = event.find(' ');
        std::string kind = event.substr(0, space);
        std::string rest = space == std::string::npos ? std::string() : event.substr(space + 1);
        if (kind == "LINE") {
            steps.push_back("line: " + rest);
        } else if (kind == "COMMAND") {
            steps.push_back("command: " + rest);
        } else if (kind == "CHOOSE") {
            steps.push_back("select: " + std::to_string(std::stoul(rest) + 1));
        } else if (kind == "OPTIONS") {
            std::size_t start = 0;
            while (true) {
                std::size_t bar = rest.find(" | ", start);
                steps.push_back("option: " + Trim(rest.substr(start, bar - start)));
                if (bar == std::string::npos) {
                    break;
                }
                start = bar + 3;
            }
        } else if (kind == "END") {
            steps.push_back("stop: ");
        } else {
            steps.push_back(event);
        }
    }
    return steps;
}

class ConformanceTest : public testing::TestWithParam<const char*> {};

TEST_P(ConformanceTest, TranscriptMatchesTestPlan) {
    std::string base = std::string(PACTUM_YARN_CONFORMANCE_DIR) + "/" + GetParam();
    Log log;
    log.SetCapture(true);
    log.SetEcho(false);
    Log::Scope scope(log);

    Yarn::CompileResult compiled =
        Yarn::Compiler::Compile(std::string(GetParam()) + ".yarn", ReadTestFile(base + ".yarn"));
    for (const Yarn::Diagnostic& diagnostic : compiled.diagnostics) {
        if (diagnostic.severity == Yarn::Severity::Error) {
            ADD_FAILURE() << diagnostic.Format();
        }
    }
    ASSERT_NE(compiled.program, nullptr);

    // The reference suite's harness functions, registered for this test only.
    Yarn::Library library;
    int failedAsserts = 0;
    int asserts = 0;
    library.Register("assert", 1, [&](std::span<const Yarn::Value> arguments) {
        ++asserts;
        if (!arguments[0].AsBool()) {
            ++failedAsserts;
            ADD_FAILURE() << "assert number " << asserts << " failed";
        }
        return Yarn::Value::Null();
    });
    library.Register("add_three_operands", 3, [](std::span<const Yarn::Value> arguments) {
        return Yarn::Value::Number(arguments[0].AsNumber() + arguments[1].AsNumber() +
                                   arguments[2].AsNumber());
    });
    library.Register("last_value", Yarn::Library::kAnyCount, [](std::span<const Yarn::Value> arguments) {
        return arguments.empty() ? Yarn::Value::Null() : arguments.back();
    });

    Plan plan = ReadPlan(ReadTestFile(base + ".testplan"));
    Yarn::InMemoryVariableStorage storage;
    Yarn::ScriptedRunner runner(storage, library);
    Yarn::ScriptedRunner::Result result = runner.Run(compiled.program, "Start", plan.choices);

    std::vector<std::string> actual = AsPlanSteps(result.events);
    // A plan may leave out the final stop.
    if (plan.steps.empty() || plan.steps.back() != "stop: ") {
        plan.steps.push_back("stop: ");
    }
    EXPECT_EQ(actual, plan.steps);
    EXPECT_EQ(failedAsserts, 0);
    // Every assert of the script really ran.
    std::istringstream source(ReadTestFile(base + ".yarn"));
    int written = 0;
    for (std::string line; std::getline(source, line);) {
        written += Trim(line).rfind("<<call assert(", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(asserts, written);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

std::string ScriptName(const testing::TestParamInfo<const char*>& param) {
    return param.param;
}

// Every script of the suite: with the folder present, a missing one fails with "cannot read".
std::vector<const char*> SuiteScripts() {
    if (!SuitePresent()) {
        return {};
    }
    return {"Commands",          "Example", "Expressions", "FormatFunctions", "Functions", "IfStatements",
            "InlineExpressions", "Lines",   "NodeHeaders", "ShortcutOptions", "Smileys",   "Types",
            "VariableStorage"};
}

INSTANTIATE_TEST_SUITE_P(Yarn1, ConformanceTest, testing::ValuesIn(SuiteScripts()), ScriptName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ConformanceTest);

TEST(Yarn1Conformance, SuiteIsBesideTheSourceTree) {
    if (!SuitePresent()) {
        GTEST_SKIP() << "the Yarn 1 conformance suite is not at " PACTUM_YARN_CONFORMANCE_DIR
                        "; its cases are skipped. Put the suite's .yarn and .testplan files there, or "
                        "configure with -DPACTUM_YARN_CONFORMANCE_DIR=<folder>";
    }
    // Every script of the folder is one of the cases run above, so none is left out unseen.
    const std::vector<const char*> cases = SuiteScripts();
    for (const auto& entry : std::filesystem::directory_iterator(PACTUM_YARN_CONFORMANCE_DIR)) {
        if (entry.path().extension() == ".yarn") {
            const std::string name = entry.path().stem().string();
            EXPECT_TRUE(std::find(cases.begin(), cases.end(), name) != cases.end())
                << name << ".yarn of the suite is not among the cases";
        }
    }
}

}  // namespace
