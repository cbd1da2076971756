#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EngineModule.h"

class Engine;

namespace Yarn {

class Program;

// Told what the dialogues of an engine reach as they play: each node entered, each line delivered
// and each option the player chose, with the program it belongs to (line indices are the program's
// line table). Story coverage and QA tools implement it; the game never needs one.
class DialogueTracer {
public:
    virtual ~DialogueTracer() = default;
    virtual void NodeReached(const Program& program, std::string_view node) = 0;
    virtual void LineReached(const Program& program, std::uint32_t line) = 0;
    virtual void OptionChosen(const Program& program, std::uint32_t line) = 0;
};

// Where the engine's dialogue runners find the tracer. None by default: then a runner does nothing
// more than look this module up. The tracer is not owned and must outlive the runners' dialogues
// (or be reset to null first).
class DialogueTracing final : public EngineModule {
public:
    explicit DialogueTracing(Engine& /*engine*/) {}

    void SetTracer(DialogueTracer* tracer) { _tracer = tracer; }
    DialogueTracer* tracer() const { return _tracer; }

private:
    DialogueTracer* _tracer = nullptr;
};

}  // namespace Yarn
