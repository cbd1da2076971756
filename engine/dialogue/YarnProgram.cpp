/*
 * Turns the script file into a compiled program in a fixed order: read the text, compile it, log
 * the diagnostics, keep the result. A step that fails logs one line naming the asset and returns
 * false.
 */
#include "engine/dialogue/YarnProgram.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"
#include "engine/dialogue/Compiler.h"

namespace Yarn {

bool YarnProgram::Compile() {
    // Dropped first, so a failed recompile leaves null rather than the previous program; runners
    // sharing the old one keep it alive.
    _program.reset();
    const auto fail = [this](const std::string& why) {
        Log::Error("Yarn: the program '" + Name() + "' has no dialogue to play: " + why, this);
        return false;
    };
    if (_script.empty()) {
        return fail("its _script names no script file");
    }
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return fail("there is no engine to read '" + _script + "' with");
    }
    // Resources says why a file cannot be read.
    std::optional<std::string> text = engine->Module<Resources>().LoadText(_script);
    if (!text) {
        return fail("its script '" + _script + "' cannot be read");
    }
    CompileResult result = Compiler::Compile(_script, *text);
    // Logged ahead of the null test, so diagnostics appear whether or not a program came out.
    LogDiagnostics(result.diagnostics);
    if (result.program == nullptr) {
        return fail("its script '" + _script + "' has errors");
    }
    _program = std::move(result.program);
    return true;
}

}  // namespace Yarn

void Yarn::YarnProgram::Describe(TypeBuilder<Yarn::YarnProgram>& type) {
    type.PACTUM_FIELD(_script);
}
