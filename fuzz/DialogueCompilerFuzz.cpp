// Feeds arbitrary bytes to the dialogue compiler as a script (or, when they start with '[', as an
// editor export), formats every diagnostic, and plays whatever compiles for a bounded number of
// steps. Any crash, hang, leak or sanitizer report is a bug.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/InMemoryVariableStorage.h"
#include "engine/dialogue/ScriptedRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Log log;
    log.SetEcho(false);
    Log::Scope scope(log);

    std::string_view text(reinterpret_cast<const char*>(data), size);
    bool json = size > 0 && data[0] == '[';
    Yarn::CompileOptions options;
    options.checkReachability = true;
    Yarn::CompileResult result = Yarn::Compiler::Compile(json ? "Fuzz.json" : "Fuzz.yarn", text, options);
    std::size_t formatted = 0;
    for (const Yarn::Diagnostic& diagnostic : result.diagnostics) {
        formatted += diagnostic.Format().size();
    }
    if (result.program != nullptr && !result.program->Nodes().empty()) {
        Yarn::InMemoryVariableStorage storage;
        Yarn::Library library;
        Yarn::ScriptedRunner runner(storage, library);
        runner.Run(result.program, result.program->Nodes().front().title, {1, 0, 2}, 1000);
    }
    return formatted > 0 ? 0 : 0;
}
