#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The command-line conventions shared by the game and its tools:
//   -h / --help         prints the help text to standard output and exits 0
//   --version           prints "<program> <version>" to standard output and exits 0
//   --name value        an option with a value, also written --name=value
//   --flag              an option without a value (--flag=x is refused)
//   --                  everything after it is a positional argument
// A usage error (unknown option, missing or bad value, unexpected argument) prints
// "<program>: <what is wrong, naming the argument>" and the usage to standard error and exits 2.
class CommandLine {
public:
    // Returns an empty string when the value is accepted, else what is wrong with it ("needs a
    // number from 1").
    using ValueReader = std::function<std::string(std::string_view value)>;

    // `usage`: the synopsis printed with a usage error; `help`: the option list printed after it
    // for --help.
    CommandLine(std::string program, std::string usage, std::string help = {});

    void Flag(std::string name, std::function<void()> seen);
    void Option(std::string name, ValueReader read);
    // Positional arguments, in order; without a reader any positional argument is a usage error.
    void Positionals(ValueReader read);

    // Parses the arguments after the program name. Returns nothing when the program should go on,
    // else the exit code (0 after --help or --version, 2 after a usage error), the output already
    // written.
    std::optional<int> Parse(int argc, const char* const* argv);
    std::optional<int> Parse(const std::vector<std::string>& arguments);

    // Prints a usage error of the program's own (found after parsing) and returns 2.
    int UsageError(std::string_view message) const;

    // The version of the game and its tools.
    static std::string_view Version();

private:
    struct Entry {
        std::string name;
        bool takesValue = false;
        std::function<void()> seen;
        ValueReader read;
    };

    const Entry* Find(std::string_view name) const;

    std::string _program;
    std::string _usage;
    std::string _help;
    std::vector<Entry> _entries;
    ValueReader _positional;
};

// Reads a whole decimal number within [min, max]: no sign, no spaces, no overflow.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text, std::uint64_t min = 0,
                                           std::uint64_t max = UINT64_MAX);
