#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Fwd.h"
#include "engine/data/Asset.h"
#include "engine/dialogue/Program.h"

namespace Yarn {

// A dialogue program as content names it: a data asset compiled from one script in the content
// folder (`_script`, a path such as "dialogue/Opening.yarn"), which characters and bonus levels
// hand to the dialogue scene and runners play.
//
// It compiles when the asset database enables it. Every problem of the script is logged as the
// compiler reports it ("Yarn: dialogue/Opening.yarn:4:1: error: ..."), followed by one line that
// names the asset; a script that does not compile, or cannot be read, leaves the asset without a
// program (GetProgram() is null), so its dialogue does not play and the game goes on.
class YarnProgram : public Asset {
public:
    static void Describe(TypeBuilder<YarnProgram>& type);
    // Serialized field.
    std::string _script;

    // The compiled program, shared with every runner that plays it; null until compiled, or when
    // the script has errors.
    const std::shared_ptr<const Program>& GetProgram() const { return _program; }

    // Compiles `_script` again (the enable step does it once); true when there is a program.
    bool Compile();
    // Compiles `source` as the script `file` (which need not be in the content folder: the dialogue
    // preview plays a writer's file from anywhere), reporting as Compile does; true when there is a
    // program. A failed compile leaves no program.
    bool CompileSource(const std::string& file, std::string_view source);

    // Where runners that take this program from a shared variable begin; empty: at their own start
    // node. Set by code (the dialogue preview), never by content.
    const std::string& StartNode() const { return _startNode; }
    void SetStartNode(std::string node) { _startNode = std::move(node); }

protected:
    void OnEnable() override { Compile(); }

private:
    std::shared_ptr<const Program> _program;
    std::string _startNode;
};

}  // namespace Yarn
