#pragma once

// The dialogue-script runtime: Yarn 1 scripts compiled into an immutable Program (Compiler,
// NodeCompiler, ExpressionParser, TextParser), run node by node by a VirtualMachine that delivers
// lines, options and commands, with script Values, the functions a Library registers, and the
// VariableStorage the game supplies (VariableStorageBehaviour is its component base;
// InMemoryVariableStorage serves tools and tests). ScriptedRunner plays a program headless for the
// command-line tool, tests and the fuzzer.
//
// Depends on engine/core (Log, Component, the number formatter), engine/data (its types' descriptions,
// program assets, scene events), engine/routines (the runner's waits) and engine/ui (the stock
// dialogue view's buttons and texts).
// Nothing here throws through game code: content errors are diagnostics or "Yarn:" log lines.
namespace Yarn {

class Compiler;
class InMemoryVariableStorage;
class Library;
class Program;
class ScriptedRunner;
class Value;
class VariableStorage;
class VariableStorageBehaviour;
class VirtualMachine;
struct CompileResult;
struct Diagnostic;
struct LineInfo;
struct Node;

}  // namespace Yarn
