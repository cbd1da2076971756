#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/dialogue/Program.h"

namespace Yarn {

// Instructions being compiled, each with the source line it came from.
struct CodeBuffer {
    std::vector<Instruction> code;
    std::vector<std::uint32_t> lines;

    std::uint32_t Size() const { return static_cast<std::uint32_t>(code.size()); }

    std::uint32_t Emit(OpCode op, std::uint32_t line, std::uint32_t a = 0, std::uint32_t b = 0,
                       std::uint16_t count = 0) {
        code.push_back({op, count, a, b, 0});
        lines.push_back(line);
        return Size() - 1;
    }

    // Expression code never jumps, so it can be moved from one buffer to another as it is.
    void Append(const CodeBuffer& other) { AppendRange(other, 0, other.Size()); }
    void AppendRange(const CodeBuffer& other, std::uint32_t begin, std::uint32_t end) {
        // (Iterator offsets are signed; on 32-bit targets a uint32 does not convert to them quietly.)
        const auto from = static_cast<std::ptrdiff_t>(begin);
        const auto to = static_cast<std::ptrdiff_t>(end);
        code.insert(code.end(), other.code.begin() + from, other.code.begin() + to);
        lines.insert(lines.end(), other.lines.begin() + from, other.lines.begin() + to);
    }

    // Drops the instructions from `size` on: what a statement emitted before it failed.
    void Truncate(std::uint32_t size) {
        code.resize(size);
        lines.resize(size);
    }

    void Clear() {
        code.clear();
        lines.clear();
    }
};

}  // namespace Yarn
