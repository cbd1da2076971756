/*
 * Runs CommandLine over lists of arguments and checks three results: what Parse returns, what the
 * registered handlers stored, and what was printed. Parse returns nothing when the program should
 * go on, 0 after help or version, and 2 after a usage error. ParseUnsigned, which the --frames
 * handler relies on, is then checked alone against explicit bounds.
 */
#include "engine/cli/CommandLine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// When exit is set, frames, verbose and files are not compared, so those rows leave them at their
// defaults.
struct Row {
    std::vector<std::string> arguments;
    std::optional<int> exit;  // nothing: the program goes on
    std::string frames;       // what --frames received
    bool verbose = false;
    std::vector<std::string> files;
    std::string error;  // the start of what goes to standard error
};

TEST(CommandLine, ReadsOptionsFlagsAndPositionalsTheSameWayInEveryTool) {
    // Order matters in some rows: --help comes before the unknown --colour and still gives 0 with
    // no error, and after "--" the text --frames is a file.
    const std::vector<Row> rows = {
        {{"--frames", "12", "a.txt"}, std::nullopt, "12", false, {"a.txt"}, ""},
        {{"--frames=12", "--verbose"}, std::nullopt, "12", true, {}, ""},
        {{"--frames="}, 2, "", false, {}, "tool: --frames needs a number, not ''\n"},
        {{"--frames"}, 2, "", false, {}, "tool: --frames needs a value\n"},
        {{"--frames", "x"}, 2, "", false, {}, "tool: --frames needs a number, not 'x'\n"},
        {{"--verbose=yes"}, 2, "", false, {}, "tool: --verbose takes no value\n"},
        {{"--colour"}, 2, "", false, {}, "tool: unknown option '--colour'\n"},
        {{"-v"}, 2, "", false, {}, "tool: unknown option '-v'\n"},
        {{"--", "--frames"}, std::nullopt, "", false, {"--frames"}, ""},
        {{"-"}, std::nullopt, "", false, {"-"}, ""},
        {{"--help", "--colour"}, 0, "", false, {}, ""},
        {{"-h"}, 0, "", false, {}, ""},
        {{"--version"}, 0, "", false, {}, ""},
    };
    for (const Row& row : rows) {
        std::string trace;
        for (const std::string& argument : row.arguments) {
            trace += argument + " ";
        }
        SCOPED_TRACE(trace);
        // Fresh for each row, and declared before the CommandLine whose handlers hold references
        // to them.
        std::string frames;
        bool verbose = false;
        std::vector<std::string> files;
        CommandLine line("tool", "usage: tool [--frames N] [--verbose] FILE...\n");
        line.Option("--frames", [&](std::string_view value) -> std::string {
            // Stored before the check, so a refused "x" still lands here. The returned text
            // becomes the middle of the message: "tool: --frames needs a number, not 'x'".
            frames = value;
            return ParseUnsigned(value) ? "" : "needs a number";
        });
        line.Flag("--verbose", [&] { verbose = true; });
        line.Positionals([&](std::string_view value) -> std::string {
            files.emplace_back(value);
            return "";
        });
        testing::internal::CaptureStderr();
        const std::optional<int> exit = line.Parse(row.arguments);
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exit, row.exit);
        if (!row.exit) {
            EXPECT_EQ(frames, row.frames);
            EXPECT_EQ(verbose, row.verbose);
            EXPECT_EQ(files, row.files);
        }
        EXPECT_EQ(error.substr(0, row.error.size()), row.error);
        // An empty prefix matches any output, so this second check is what catches unexpected text
        // in rows that expect none.
        EXPECT_EQ(error.empty(), row.error.empty()) << error;
    }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
    CommandLine line("tool", "usage: tool\n", "  --frames N  frames to run\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(line.Parse(std::vector<std::string>{"--help"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "usage: tool\n  --frames N  frames to run\n");
    // Reading the captured text ended the first capture, so the second Parse needs its own.
    testing::internal::CaptureStdout();
    EXPECT_EQ(line.Parse(std::vector<std::string>{"--version"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "tool " + std::string(CommandLine::Version()) + "\n");
}

TEST(CommandLine, PositionalsAreRefusedWhenTheToolTakesNone) {
    CommandLine line("tool", "usage: tool\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(line.Parse(std::vector<std::string>{"stray"}), 2);
    // Searching backwards from position 0 can only match at the start, so text after this line is
    // allowed.
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("tool: unexpected argument 'stray'\n", 0), 0u);
}

TEST(ParseUnsigned, TakesOnlyWholeNumbersInRange) {
    struct Case {
        const char* text;
        std::uint64_t min, max;
        std::optional<std::uint64_t> value;
    };
    // Both bounds are inclusive: 10 passes with a maximum of 10, while 0 fails with a minimum of
    // 1. One above UINT64_MAX must give nothing rather than wrap to 0.
    const Case cases[] = {
        {"0", 0, 10, 0},
        {"10", 0, 10, 10},
        {"11", 0, 10, std::nullopt},
        {"0", 1, 10, std::nullopt},
        {"18446744073709551615", 0, UINT64_MAX, UINT64_MAX},
        {"18446744073709551616", 0, UINT64_MAX, std::nullopt},
        {"99999999999999999999999", 0, UINT64_MAX, std::nullopt},
        {"", 0, 10, std::nullopt},
        {"-1", 0, 10, std::nullopt},
        {"+1", 0, 10, std::nullopt},
        {" 1", 0, 10, std::nullopt},
        {"1.5", 0, 10, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseUnsigned(c.text, c.min, c.max), c.value);
    }
}

}  // namespace
