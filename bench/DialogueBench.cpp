// Compiling and stepping generated dialogue scripts.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/InMemoryVariableStorage.h"
#include "engine/dialogue/VirtualMachine.h"

#include "bench/AllocCounter.h"

namespace {

// About `linesPerNode` source lines per node: sets, lines with inline values, an <<if>> and a
// shortcut choice in every block of ten, and a jump to the next node (the last one back to the
// first), so that stepping can go on for ever.
std::string GenerateScript(int nodes, int linesPerNode) {
    std::string script;
    // Sized by a guess of 40 bytes a line: 100 nodes of 100 lines reserve 400,000 bytes at once
    // instead of growing step by step.
    script.reserve(static_cast<std::size_t>(nodes * linesPerNode) * 40);
    for (int n = 0; n < nodes; ++n) {
        script += "title: Node" + std::to_string(n) + "\ntags: generated\n---\n";
        int body = linesPerNode - 4;
        for (int i = 0; i < body; ++i) {
            // The body must not stop at a remainder of 3 or 4, where the if is still open. With
            // 100 lines per node it has 96 lines and ends at i = 95, remainder 5, the endif; with
            // 10,000 it ends at 9995, again 5.
            switch (i % 10) {
                case 0:
                    script += "<<set $gold to $gold + " + std::to_string(i % 7) + ">>\n";
                    break;
                case 3:
                    script += "<<if $gold > 5>>\n";
                    break;
                case 4:
                    script += "    Barkeep: You look rich today, with {$gold} coins. #line:n" +
                              std::to_string(n) + "l" + std::to_string(i) + "\n";
                    break;
                case 5:
                    script += "<<endif>>\n";
                    break;
                case 7:
                    script += "-> Pay {$gold % 3} coins\n";
                    break;
                case 8:
                    // Indented so that it belongs to the option above; unindented, it would part
                    // the two options into separate choices.
                    script += "    <<set $gold -= 1>>\n";
                    break;
                case 9:
                    script += "-> Refuse <<if $gold < 1000>>\n";
                    break;
                default:
                    script += "Stranger: Line " + std::to_string(i) + " of node " + std::to_string(n) +
                              ", and {$gold * 2} is twice the gold.\n";
                    break;
            }
        }
        // The remainder closes the ring: of 100 nodes Node99 jumps to Node0, and a single node
        // jumps to itself.
        script += "[[Node" + std::to_string((n + 1) % nodes) + "]]\n===\n";
    }
    return script;
}

// With one line per node, a jump follows each line, so the cost of changing nodes weighs far more
// than in GenerateScript.
std::string GenerateOneLineNodes(int nodes) {
    std::string script;
    for (int n = 0; n < nodes; ++n) {
        script += "title: Node" + std::to_string(n) + "\n---\nLine of node " + std::to_string(n) +
                  ".\n[[Node" + std::to_string((n + 1) % nodes) + "]]\n===\n";
    }
    return script;
}

// The result dies at the end of each iteration, so freeing the compiled program is timed along
// with building it.
void Compile(benchmark::State& state, const std::string& script) {
    Log log;
    log.SetEcho(false);
    Log::Scope scope(log);
    AllocsCounter allocs(state);
    for (auto _ : state) {
        Yarn::CompileResult result = Yarn::Compiler::Compile("Bench.yarn", script);
        if (result.program == nullptr) {
            state.SkipWithError("the generated script does not compile");
            // SkipWithError only marks the run as failed; the loop has to be left by hand.
            break;
        }
        benchmark::DoNotOptimize(result.program.get());
    }
}

// One iteration steps to the next line (answering options and passing commands on the way), as a
// line view that does nothing with the text would.
void Step(benchmark::State& state, const std::string& script) {
    Log log;
    log.SetEcho(false);
    Log::Scope scope(log);
    Yarn::CompileResult compiled = Yarn::Compiler::Compile("Bench.yarn", script);
    if (compiled.program == nullptr) {
        state.SkipWithError("the generated script does not compile");
        return;
    }
    // Declared before the machine that is built from them, so that they are destroyed after it.
    Yarn::InMemoryVariableStorage storage;
    Yarn::Library library;
    Yarn::VirtualMachine machine(storage, library);
    machine.SetProgram(compiled.program);
    machine.Start("Node0");
    auto nextLine = [&machine]() {
        // A break below leaves only the switch, so the loop goes on until a line turns up. Always
        // taking option 0 keeps the path repeatable, and an ended or failed dialogue starts again
        // at Node0.
        while (true) {
            switch (machine.Continue()) {
                case Yarn::DialogueEvent::Line:
                    return machine.Line().text.size();
                case Yarn::DialogueEvent::Options:
                    machine.SelectOption(0);
                    break;
                case Yarn::DialogueEvent::Command:
                case Yarn::DialogueEvent::NodeComplete:
                    break;
                case Yarn::DialogueEvent::DialogueComplete:
                case Yarn::DialogueEvent::Error:
                    machine.Start("Node0");
                    break;
            }
        }
    };
    // Warm up: one full pass so that every buffer has grown to its size.
    for (int i = 0; i < 20000; ++i) {
        // A pass over the 10,000-line scripts shows about 4,000 lines at most, and one over the
        // one-line nodes 1,000, so this makes roughly five passes or twenty.
        nextLine();
    }
    {
        AllocsCounter allocs(state);
        for (auto _ : state) {
            benchmark::DoNotOptimize(nextLine());
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// Built on first use and then shared, before any timed loop begins, so generating the text is
// never measured and reruns get the same string.
const std::string& Script10k() {
    static const std::string script = GenerateScript(100, 100);
    return script;
}
const std::string& Script1kNodes() {
    static const std::string script = GenerateOneLineNodes(1000);
    return script;
}
// About as many lines as Script10k but all in one node, so comparing the two shows what node size
// costs.
const std::string& ScriptOneNode10k() {
    static const std::string script = GenerateScript(1, 10000);
    return script;
}

void BM_DialogueCompile10k(benchmark::State& state) {
    Compile(state, Script10k());
}
void BM_DialogueCompile1kNodes(benchmark::State& state) {
    Compile(state, Script1kNodes());
}
void BM_DialogueCompileOneNode10k(benchmark::State& state) {
    Compile(state, ScriptOneNode10k());
}
void BM_DialogueStep(benchmark::State& state) {
    Step(state, Script10k());
}
void BM_DialogueStep1kNodes(benchmark::State& state) {
    Step(state, Script1kNodes());
}
void BM_DialogueStepOneNode10k(benchmark::State& state) {
    Step(state, ScriptOneNode10k());
}

}  // namespace

BENCHMARK(BM_DialogueCompile10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogueCompile1kNodes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogueCompileOneNode10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogueStep);
BENCHMARK(BM_DialogueStep1kNodes);
BENCHMARK(BM_DialogueStepOneNode10k);
