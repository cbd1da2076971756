// Every kept fuzzer input compiles (or fails to) and plays to an end without crashing or hanging.
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/InMemoryVariableStorage.h"
#include "engine/dialogue/ScriptedRunner.h"

#include "tests/support/TestFiles.h"

namespace {

TEST(FuzzRegressions, EveryKeptInputEndsWithAResultOrAnError) {
    // The log is scoped to this test and not echoed, since broken inputs may report errors.
    Log log;
    log.SetEcho(false);
    Log::Scope scope(log);
    std::filesystem::path folder =
        std::filesystem::path(PACTUM_FIXTURES_DIR) / "dialogue" / "fuzz-regressions";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Markdown files in the folder are not inputs and are not counted.
        if (entry.path().extension() == ".md") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        ++inputs;
        std::stringstream text;
        text << ReadTestFile(entry.path().string());
        // Read the way the fuzzer reads its inputs: an editor export when it starts with '['.
        bool json = !text.str().empty() && text.str()[0] == '[';
        // The file name is made up; its extension tells the compiler which format to read.
        Yarn::CompileResult result = Yarn::Compiler::Compile(json ? "Fuzz.json" : "Fuzz.yarn", text.str());
        for (const Yarn::Diagnostic& diagnostic : result.diagnostics) {
            EXPECT_FALSE(diagnostic.Format().empty());
        }
        // A program is missing exactly when there are errors, so diagnostics that are not errors
        // must still leave a program.
        EXPECT_EQ(result.program == nullptr, result.HasErrors());
        // Without a node there is no title to start from, so such an input is done once it has
        // compiled.
        if (result.program == nullptr || result.program->Nodes().empty()) {
            continue;
        }
        Yarn::InMemoryVariableStorage storage;
        Yarn::Library library;
        Yarn::ScriptedRunner runner(storage, library);
        Yarn::ScriptedRunner::Result run =
            runner.Run(result.program, result.program->Nodes().front().title, {}, 1000);
        // Stops here on an empty transcript, because back() needs at least one event.
        ASSERT_FALSE(run.events.empty());
        const std::string& last = run.events.back();
        EXPECT_TRUE(last == "END" || last.rfind("ERROR ", 0) == 0) << last;
    }
    // An empty folder would skip the loop and pass unnoticed.
    EXPECT_GT(inputs, 0);
}

}  // namespace
