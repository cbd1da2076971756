/*
 * Fills a Program through ProgramBuilder and looks its nodes up by title. The builder hands out
 * indices into the program's tables, which stay valid as the tables grow, unlike the pointers
 * FindNode returns into the node vector. Finish gives the program away and leaves the builder
 * ready for the next one.
 */
#include "engine/dialogue/Program.h"

namespace Yarn {

const Node* Program::FindNode(std::string_view title) const {
    std::uint32_t index = NodeIndex(title);
    return index == kNoNode ? nullptr : &_nodes[index];
}

std::uint32_t Program::NodeIndex(std::string_view title) const {
    auto it = _nodeIndex.find(title);
    return it == _nodeIndex.end() ? kNoNode : it->second;
}

ProgramBuilder::ProgramBuilder() : _program(std::make_shared<Program>()) {}

std::uint32_t ProgramBuilder::AddFile(std::string name) {
    _program->_files.push_back(std::move(name));
    return static_cast<std::uint32_t>(_program->_files.size() - 1);
}

std::uint32_t ProgramBuilder::InternString(std::string_view text) {
    const std::vector<std::string>& strings = _program->_strings;
    // Slots start at 0 before any string exists, hence the bounds check; comparing the text makes
    // an unused slot harmless.
    for (std::uint32_t recent : _recent) {
        if (recent < strings.size() && strings[recent] == text) {
            return recent;
        }
    }
    std::uint32_t index = 0;
    if (auto found = _stringIndex.find(text); found != _stringIndex.end()) {
        index = found->second;
    } else {
        index = static_cast<std::uint32_t>(strings.size());
        _program->_strings.emplace_back(text);
        _stringIndex.emplace(std::string(text), index);
    }
    _recent[_nextRecent] = index;
    // Wraps from 7 to 0, so a new entry replaces the oldest one.
    _nextRecent = (_nextRecent + 1) % _recent.size();
    return index;
}

std::uint32_t ProgramBuilder::AddLine(TextTemplate&& text, std::vector<std::string>&& tags,
                                      std::uint32_t file, std::uint32_t line) {
    LineInfo& added = _program->_lines.emplace_back();
    added.text = std::move(text);
    added.tags = std::move(tags);
    added.file = file;
    added.line = line;
    return static_cast<std::uint32_t>(_program->_lines.size() - 1);
}

bool ProgramBuilder::AddNode(Node node) {
    // One lookup both detects a duplicate title, leaving the program unchanged, and reserves the
    // entry. The 0 is a placeholder until the real index is set below.
    auto [it, added] = _program->_nodeIndex.try_emplace(node.title, 0u);
    if (!added) {
        return false;
    }
    it->second = static_cast<std::uint32_t>(_program->_nodes.size());
    _program->_nodes.push_back(std::move(node));
    return true;
}

const Node* ProgramBuilder::FindNode(std::string_view title) const {
    return _program->FindNode(title);
}

std::shared_ptr<const Program> ProgramBuilder::Finish() {
    std::shared_ptr<const Program> done = std::move(_program);
    _program = std::make_shared<Program>();
    // The indices belong to the program just handed over; kept, they would point into the new,
    // empty string table.
    _stringIndex.clear();
    _recent.fill(0);
    return done;
}

}  // namespace Yarn
