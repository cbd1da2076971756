/*
 * Turns a script into the compiled program an asset holds. Compile needs a path and a current
 * engine, reads the text through Resources and passes it to CompileSource, which runs the
 * compiler, logs its diagnostics and keeps the program if there is one. Both drop the old program
 * first, so a failure leaves none.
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
    return CompileSource(_script, *text);
}

bool YarnProgram::CompileSource(const std::string& file, std::string_view source) {
    // Repeated here because callers can come in without Compile. It gives up only this asset's
    // share: whoever still holds the old pointer keeps that program alive.
    _program.reset();
    CompileResult result = Compiler::Compile(file, source);
    LogDiagnostics(result.diagnostics);
    if (result.program == nullptr) {
        Log::Error("Yarn: the program '" + Name() + "' has no dialogue to play: its script '" + file +
                       "' has errors",
                   this);
        return false;
    }
    _program = std::move(result.program);
    return true;
}

}  // namespace Yarn

void Yarn::YarnProgram::Describe(TypeBuilder<Yarn::YarnProgram>& type) {
    type.PACTUM_FIELD(_script);
}
