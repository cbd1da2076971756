/*
 * Checks the commands in a compiled Yarn program against the game's own list of commands. Parse
 * turns the JSON list into declarations and stops at the first mistake it finds. Check then walks
 * the program's RunCommand instructions, has Words split each command's text and Problem compare
 * the words with the declaration, and makes a diagnostic from a non-empty answer. What an inline
 * expression will produce is unknown here, so it travels as the marker {} and a word that holds it
 * is not checked.
 */
#include "CommandDeclarations.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/cli/CommandLine.h"
#include "engine/core/ClosestName.h"
#include "engine/dialogue/Value.h"

namespace {

using nlohmann::json;

// The word every inline expression stands for: its value is only known when the script runs.
constexpr std::string_view kExpression = "{}";

// Whether a word can be read as the kind, one of the four that Parse lets through. Bools are
// matched exactly, so True passes only for a parameter that lowercases its words first. An integer
// is a number equal to its own floor: 3.0 passes, 2.5 does not because its floor is 2.
bool FitsKind(const std::string& word, const std::string& kind) {
    if (kind == "word") {
        return true;
    }
    if (kind == "bool") {
        return word == "true" || word == "false";
    }
    float number = 0.0f;
    if (!Yarn::ParseNumber(word, number)) {
        return false;
    }
    return kind == "number" || std::floor(number) == number;
}

std::string ToLower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// "a, b or c"; "none" for an empty list.
std::string Enumerate(const std::vector<std::string>& words) {
    if (words.empty()) {
        return "none";
    }
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    }
    return text;
}

// Listed values win over the kind, and a plain word shows its name alone, as in "side: left or
// right", "speed: number" and "who".
std::string Describe(const CommandParameter& parameter) {
    std::string text = parameter.name;
    if (!parameter.values.empty()) {
        text += ": " + Enumerate(parameter.values);
    } else if (parameter.kind != "word") {
        text += ": " + parameter.kind;
    }
    return text;
}

// The usage line put in error messages, with optional parameters in brackets and "..." after one
// that repeats: <<move who [speed: number]>>.
std::string Synopsis(const CommandDeclaration& command) {
    std::string text = "<<" + command.name;
    for (const CommandParameter& parameter : command.parameters) {
        std::string word = Describe(parameter) + (parameter.repeat ? "..." : "");
        text += parameter.optional ? " [" + word + "]" : " " + word;
    }
    return text + ">>";
}

}  // namespace

// Gives either the whole list or nothing, with error naming the faulty entry by its path, such as
// commands[2].parameters[0].kind. Problem relies on the rules enforced here: known kinds, unique
// names, optional parameters at the end and a repeating one last.
std::optional<CommandDeclarations> CommandDeclarations::Parse(std::string_view text, std::string& error) {
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next
    // check catches.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("commands") ||
        !document["commands"].is_array()) {
        error = "expects an object with a list \"commands\"";
        return std::nullopt;
    }
    CommandDeclarations declarations;
    std::set<std::string> seen;
    for (std::size_t c = 0; c < document["commands"].size(); ++c) {
        const json& entry = document["commands"][c];
        const std::string where = "commands[" + std::to_string(c) + "]";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty()) {
            error = where + ": a command needs a \"name\"";
            return std::nullopt;
        }
        CommandDeclaration command;
        command.name = entry["name"].get<std::string>();
        if (!seen.insert(command.name).second) {
            error = where + ": the command '" + command.name + "' is declared twice";
            return std::nullopt;
        }
        if (entry.contains("description") && entry["description"].is_string()) {
            command.description = entry["description"].get<std::string>();
        }
        const json parameters = entry.value("parameters", json::array());
        if (!parameters.is_array()) {
            error = where + ".parameters: expects a list";
            return std::nullopt;
        }
        for (std::size_t p = 0; p < parameters.size(); ++p) {
            const json& item = parameters[p];
            const std::string at = where + ".parameters[" + std::to_string(p) + "]";
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
                error = at + ": a parameter needs a \"name\"";
                return std::nullopt;
            }
            CommandParameter parameter;
            parameter.name = item["name"].get<std::string>();
            parameter.kind = item.value("kind", std::string("word"));
            if (parameter.kind != "word" && parameter.kind != "number" && parameter.kind != "integer" &&
                parameter.kind != "bool") {
                error = at + ".kind: '" + parameter.kind + "' is not word, number, integer or bool";
                return std::nullopt;
            }
            parameter.optional = item.value("optional", false);
            parameter.lowercase = item.value("lowercase", false);
            if (item.contains("from")) {
                // The allowed words come from one place: written here in "values", or looked up by
                // the name in "from" when a command is checked.
                if (!item["from"].is_string() || item.contains("values")) {
                    error =
                        at + ".from: expects the name of the content's list of words, instead of \"values\"";
                    return std::nullopt;
                }
                parameter.from = item["from"].get<std::string>();
            }
            parameter.repeat = item.value("repeat", false);
            if (item.contains("values")) {
                for (const json& value : item["values"]) {
                    if (value.is_string()) {
                        parameter.values.push_back(value.get<std::string>());
                    }
                }
            }
            // Arguments are matched by position, so one that may be left out has to be at the end.
            // Looking at the previous parameter is enough, as it passed the same test.
            if (!command.parameters.empty() && command.parameters.back().optional && !parameter.optional) {
                error = at + ": a required parameter cannot follow an optional one";
                return std::nullopt;
            }
            if (!command.parameters.empty() && command.parameters.back().repeat) {
                error = at + ": only the last parameter may repeat";
                return std::nullopt;
            }
            command.parameters.push_back(std::move(parameter));
        }
        declarations._names.push_back(command.name);
        declarations._commands.push_back(std::move(command));
    }
    return declarations;
}

// Matches the exact name, case included. The pointer leads into _commands, so it lasts only as
// long as this object keeps that list unchanged.
const CommandDeclaration* CommandDeclarations::Find(std::string_view name) const {
    for (const CommandDeclaration& command : _commands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

// Splits a command's text at white space after putting {} for each expression: "give ", an
// expression and " gold" become give, {} and gold. Text joined to an expression stays one word, as
// in item_{}.
std::vector<std::string> CommandDeclarations::Words(const Yarn::TextTemplate& text) {
    std::string written;
    if (text.parts.empty()) {
        written = text.pool;
    } else {
        for (const Yarn::TextPart& part : text.parts) {
            written += part.kind == Yarn::TextPartKind::Literal ? text.pool.substr(part.offset, part.length)
                                                                : std::string(kExpression);
        }
    }
    std::vector<std::string> words;
    std::istringstream in(written);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Gives the first thing wrong with a command, or an empty string when nothing is found. The name
// is checked first, then the number of arguments, then each argument, since the later steps rely
// on the earlier ones.
std::string CommandDeclarations::Problem(const std::vector<std::string>& words,
                                         const WordSources& sources) const {
    if (words.empty()) {
        return {};
    }
    const std::string& name = words.front();
    const CommandDeclaration* command = Find(name);
    if (command == nullptr) {
        if (name.find(kExpression) != std::string::npos) {
            return {};
        }
        return "the game has no command '" + name + "'" + DidYouMean(name, _names) +
               (_source.empty() ? "" : "; the game's commands are declared in " + _source);
    }
    std::size_t required = 0;
    for (const CommandParameter& parameter : command->parameters) {
        required += parameter.optional ? 0 : 1;
    }
    const bool repeats = !command->parameters.empty() && command->parameters.back().repeat;
    const std::size_t given = words.size() - 1;
    // A repeating parameter lifts only the upper limit; if it is required, it still needs at least
    // one word. With one required and one optional parameter, 1 or 2 words pass and 3 give "takes
    // 1 to 2 arguments, not 3".
    if (given < required || (!repeats && given > command->parameters.size())) {
        const std::string count =
            repeats ? "at least " + std::to_string(required)
            : required == command->parameters.size()
                ? std::to_string(required)
                : std::to_string(required) + " to " + std::to_string(command->parameters.size());
        return "'" + name + "' takes " + count + (count == "1" ? " argument" : " arguments") + ", not " +
               std::to_string(given) + ": " + Synopsis(*command);
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        // Words beyond the list belong to the last parameter, which repeats: with 2 parameters the
        // fourth argument uses index min(3, 1) = 1. With no parameters size() - 1 would wrap, but
        // the count check has then let no argument through.
        const CommandParameter& parameter =
            command->parameters[std::min(i - 1, command->parameters.size() - 1)];
        const std::string& written = words[i];
        if (written.find(kExpression) != std::string::npos) {
            continue;
        }
        const std::string word = parameter.lowercase ? ToLower(written) : written;
        const std::vector<std::string>* allowed = &parameter.values;
        // A list named by "from" that sources lacks gives nullptr, and then only the kind is
        // checked. A list that is there but empty refuses every word checked against it.
        if (!parameter.from.empty()) {
            auto found = sources.find(parameter.from);
            allowed = found != sources.end() ? &found->second : nullptr;
        }
        if (allowed != nullptr && (!allowed->empty() || !parameter.from.empty())) {
            if (std::find(allowed->begin(), allowed->end(), word) == allowed->end()) {
                std::string message = "'" + written + "' is not allowed as the " + parameter.name + " of '" +
                                      name + "'" + DidYouMean(word, *allowed);
                if (!parameter.from.empty()) {
                    return message + ": the " + parameter.from + " here are " + Enumerate(*allowed);
                }
                return message + ": " + Synopsis(*command);
            }
        } else if (!FitsKind(word, parameter.kind)) {
            return "'" + word + "' is not " + (parameter.kind == "integer" ? "an " : "a ") + parameter.kind +
                   " (the " + parameter.name + " of '" + name + "'): " + Synopsis(*command);
        }
    }
    return {};
}

std::vector<Yarn::Diagnostic> CommandDeclarations::Check(const Yarn::Program& program,
                                                         const std::vector<std::string>& sources,
                                                         const WordSources& words) const {
    std::vector<Yarn::Diagnostic> problems;
    std::set<std::uint32_t> seen;
    for (const Yarn::Node& node : program.Nodes()) {
        for (const Yarn::Instruction& instruction : node.code) {
            // Commands that share a line entry are checked once. The || keeps other instructions
            // from entering their operand in seen, where it could hide a real command.
            if (instruction.op != Yarn::OpCode::RunCommand || !seen.insert(instruction.a).second) {
                continue;
            }
            const Yarn::LineInfo& line = program.Line(instruction.a);
            std::string problem = Problem(Words(line.text), words);
            if (problem.empty()) {
                continue;
            }
            Yarn::Diagnostic report;
            report.severity = Yarn::Severity::Error;
            report.file = program.FileName(line.file);
            report.line = line.line;
            report.column = 1;
            report.message = std::move(problem);
            // Point at the command on its source line when the file's text is at hand.
            const bool isExport = report.file.ends_with(".json");
            // A .json file is not script text, so its report keeps column 1 and gets no source
            // line; the same goes for a file whose text was not passed in.
            if (line.file < sources.size() && !isExport) {
                std::vector<Yarn::SourceLine> lines = Yarn::SplitLines(sources[line.file]);
                if (line.line >= 1 && line.line <= lines.size()) {
                    const std::string_view text = lines[line.line - 1].text;
                    report.sourceLine = std::string(text);
                    const std::size_t at = text.find("<<");
                    // Columns count from 1: four spaces before << put it at index 4, column 5.
                    report.column = at == std::string_view::npos ? 1 : static_cast<std::uint32_t>(at + 1);
                }
            }
            problems.push_back(std::move(report));
        }
    }
    return problems;
}
