// pactum-dialogue: checks and plays dialogue scripts from the command line.
//
//   pactum-dialogue check FILE... [--start NODE]
//       compiles the files together and prints every error and warning; exit 1 on any error
//   pactum-dialogue run FILE... [--start NODE] [--choose 0,2,1] [--set '$name=value']...
//       plays the dialogue with variables in memory, choosing the listed options in order (then
//       0), and prints one event per line: LINE, OPTIONS, CHOOSE, COMMAND, END or ERROR
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/InMemoryVariableStorage.h"
#include "engine/dialogue/ScriptedRunner.h"

namespace {

constexpr const char* kUsage =
    "usage: pactum-dialogue check FILE... [--start NODE]\n"
    "       pactum-dialogue run FILE... [--start NODE] [--choose 0,2,1] [--set '$name=value']...\n";

struct Options {
    std::string command;
    std::vector<std::string> files;
    std::string start = "Start";
    std::vector<std::size_t> choices;
    std::vector<std::pair<std::string, Yarn::Value>> sets;
};

bool ParseChoices(const std::string& text, std::vector<std::size_t>& choices) {
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        if (item.empty() || item.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        choices.push_back(std::stoul(item));
    }
    return true;
}

// "$name=value": a number, true, false, null, a text in quotes, or any other text.
bool ParseSet(const std::string& text, std::pair<std::string, Yarn::Value>& set) {
    std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals < 2 || text[0] != '$') {
        return false;
    }
    set.first = text.substr(0, equals);
    std::string value = text.substr(equals + 1);
    float number = 0.0f;
    if (value == "true" || value == "false") {
        set.second = Yarn::Value::Bool(value == "true");
    } else if (value == "null") {
        set.second = Yarn::Value::Null();
    } else if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        set.second = Yarn::Value::String(value.substr(1, value.size() - 2));
    } else if (Yarn::ParseNumber(value, number)) {
        set.second = Yarn::Value::Number(number);
    } else {
        set.second = Yarn::Value::String(value);
    }
    return true;
}

bool ParseArguments(int argc, char** argv, Options& options) {
    if (argc < 3) {
        return false;
    }
    options.command = argv[1];
    if (options.command != "check" && options.command != "run") {
        return false;
    }
    for (int i = 2; i < argc; ++i) {
        std::string argument = argv[i];
        bool hasValue = i + 1 < argc;
        if (argument == "--start" && hasValue) {
            options.start = argv[++i];
        } else if (argument == "--choose" && hasValue && options.command == "run") {
            if (!ParseChoices(argv[++i], options.choices)) {
                return false;
            }
        } else if (argument == "--set" && hasValue && options.command == "run") {
            std::pair<std::string, Yarn::Value> set;
            if (!ParseSet(argv[++i], set)) {
                return false;
            }
            options.sets.push_back(std::move(set));
        } else if (argument.rfind("--", 0) == 0) {
            return false;
        } else {
            options.files.push_back(argument);
        }
    }
    return !options.files.empty();
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Problems are printed by this tool itself; the engine log stays quiet.
    Log log;
    log.SetEcho(false);
    Log::Scope scope(log);

    Yarn::CompileOptions compileOptions;
    compileOptions.checkReachability = options.command == "check";
    compileOptions.startNode = options.start;
    Yarn::Compiler compiler(compileOptions);
    for (const std::string& file : options.files) {
        std::string text;
        if (!ReadFile(file, text)) {
            std::cout << (options.command == "run" ? "ERROR " : "") << "cannot read " << file << "\n";
            return 1;
        }
        compiler.AddSource(file, text);
    }
    Yarn::CompileResult result = compiler.Finish();

    if (options.command == "check") {
        for (const Yarn::Diagnostic& diagnostic : result.diagnostics) {
            std::cout << diagnostic.Format() << "\n";
        }
        std::size_t errors = result.ErrorCount();
        std::size_t warnings = result.diagnostics.size() - errors;
        std::cout << errors << (errors == 1 ? " error, " : " errors, ") << warnings
                  << (warnings == 1 ? " warning" : " warnings") << "\n";
        return errors > 0 ? 1 : 0;
    }

    if (result.HasErrors()) {
        for (const Yarn::Diagnostic& diagnostic : result.diagnostics) {
            std::cerr << diagnostic.Format() << "\n";
        }
        std::cout << "ERROR the script has " << result.ErrorCount()
                  << (result.ErrorCount() == 1 ? " error" : " errors") << "\n";
        return 1;
    }
    Yarn::InMemoryVariableStorage storage;
    for (const auto& [name, value] : options.sets) {
        storage.SetValue(name, value);
    }
    Yarn::Library library;
    Yarn::ScriptedRunner runner(storage, library);
    Yarn::ScriptedRunner::Result run = runner.Run(result.program, options.start, options.choices);
    for (const std::string& event : run.events) {
        std::cout << event << "\n";
    }
    return run.failed ? 1 : 0;
}
