#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/InMemoryVariableStorage.h"
#include "engine/dialogue/ScriptedRunner.h"

// Compiles one script and plays it with the scripted runner: the events joined by newlines, or
// the compile errors (formatted, first line only) when it does not compile.
inline std::string RunScript(std::string_view source, std::vector<std::size_t> choices = {},
                             Yarn::Library* library = nullptr, Yarn::VariableStorage* storage = nullptr) {
    Yarn::CompileResult compiled = Yarn::Compiler::Compile("Test.yarn", source);
    std::string out;
    if (compiled.program == nullptr) {
        for (const Yarn::Diagnostic& diagnostic : compiled.diagnostics) {
            if (diagnostic.severity == Yarn::Severity::Error) {
                out += (out.empty() ? "" : "\n") + diagnostic.file + ":" + std::to_string(diagnostic.line) +
                       ":" + std::to_string(diagnostic.column) + ": error: " + diagnostic.message;
            }
        }
        return out;
    }
    Yarn::Library ownLibrary;
    Yarn::InMemoryVariableStorage ownStorage;
    Yarn::ScriptedRunner runner(storage != nullptr ? *storage : ownStorage,
                                library != nullptr ? *library : ownLibrary);
    for (const std::string& event : runner.Run(compiled.program, "Start", choices).events) {
        out += (out.empty() ? "" : "\n") + event;
    }
    return out;
}

// The program of a script that must compile (a failure of the test otherwise).
inline std::shared_ptr<const Yarn::Program> CompileForTest(std::string_view source) {
    Yarn::CompileResult result = Yarn::Compiler::Compile("Test.yarn", source);
    for (const Yarn::Diagnostic& diagnostic : result.diagnostics) {
        if (diagnostic.severity == Yarn::Severity::Error) {
            ADD_FAILURE() << diagnostic.Format();
        }
    }
    return result.program;
}

// A one-node script from its body lines.
inline std::string Node(std::string_view body) {
    return "title: Start\n---\n" + std::string(body) + "\n===\n";
}
