/*
 * Matches command-line arguments against registered flags, options and a positional reader,
 * calling the matching callback as each argument is met. Registration has to come before Parse,
 * which works left to right and stops at the first error or help request, so callbacks for earlier
 * arguments have already run by then. Parse returns an exit code when the program should end (0
 * after help or version, 2 after a usage error) and nothing when it should carry on.
 */
#include "engine/cli/CommandLine.h"

#include <cstdio>

#ifndef PACTUM_VERSION
#define PACTUM_VERSION "unknown"
#endif

CommandLine::CommandLine(std::string program, std::string usage, std::string help)
    : _program(std::move(program)), _usage(std::move(usage)), _help(std::move(help)) {}

void CommandLine::Flag(std::string name, std::function<void()> seen) {
    _entries.push_back({std::move(name), false, std::move(seen), {}});
}

void CommandLine::Option(std::string name, ValueReader read) {
    _entries.push_back({std::move(name), true, {}, std::move(read)});
}

void CommandLine::Positionals(ValueReader read) {
    _positional = std::move(read);
}

std::string_view CommandLine::Version() {
    return PACTUM_VERSION;
}

// Names compare whole, dashes included, and the first match wins, so a second entry with the same
// name is never reached.
const CommandLine::Entry* CommandLine::Find(std::string_view name) const {
    for (const Entry& entry : _entries) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

int CommandLine::UsageError(std::string_view message) const {
    // A string_view need not end in a null, so the length is passed along; the usage text must
    // bring its own line break.
    std::fprintf(stderr, "%s: %.*s\n%sRun '%s --help' for the options.\n", _program.c_str(),
                 static_cast<int>(message.size()), message.data(), _usage.c_str(), _program.c_str());
    return 2;
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return Parse(arguments);
}

std::optional<int> CommandLine::Parse(const std::vector<std::string>& arguments) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone '-' counts as positional, as does everything after the first '--', even another
        // '--'.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            if (!_positional) {
                return UsageError("unexpected argument '" + argument + "'");
            }
            if (std::string problem = _positional(argument); !problem.empty()) {
                return UsageError("'" + argument + "' " + problem);
            }
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "-h" || argument == "--help") {
            std::printf("%s%s", _usage.c_str(), _help.c_str());
            return 0;
        }
        if (argument == "--version") {
            std::printf("%s %.*s\n", _program.c_str(), static_cast<int>(Version().size()), Version().data());
            return 0;
        }
        const std::size_t equals = argument.find('=');
        // Splits at the first '=': '--out=a=b' gives '--out' and 'a=b'. With no '=', npos makes
        // substr take the whole argument.
        const std::string name = argument.substr(0, equals);
        const Entry* entry = argument.rfind("--", 0) == 0 ? Find(name) : nullptr;
        if (entry == nullptr) {
            return UsageError("unknown option '" + name + "'");
        }
        if (!entry->takesValue) {
            if (equals != std::string::npos) {
                return UsageError(name + " takes no value");
            }
            entry->seen();
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, so '--out --help' reads '--help'
            // as the value; advancing i keeps it from being parsed again.
            value = arguments[++i];
        } else {
            return UsageError(name + " needs a value");
        }
        if (std::string problem = entry->read(value); !problem.empty()) {
            return UsageError(name + " " + problem + ", not '" + value + "'");
        }
    }
    return std::nullopt;
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text, std::uint64_t min, std::uint64_t max) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, since unsigned overflow wraps silently. With value
        // 1844674407370955161, digit 5 gives exactly UINT64_MAX and passes, while digit 6 lowers
        // the limit to 1844674407370955160 and is refused.
        if (value > (UINT64_MAX - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    if (value < min || value > max) {
        return std::nullopt;
    }
    return value;
}
