/*
 * Expands composite format text in one pass, copying literal runs and replacing each brace item
 * with the text of a boxed argument. FormatInto does the parsing and reports a problem as a
 * returned string, possibly after writing part of the output. FormatTo supplies the current
 * culture and, on a problem, logs it and overwrites that partial output with the raw format.
 * Format is the same call with a string of its own.
 */
#include "engine/core/Format.h"

#include <charconv>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"

namespace {

// Checked after every digit, so the running value never passes 10000009 and cannot overflow an
// int.
constexpr int kMaxAlignment = 1000000;
constexpr std::size_t kMaxIndex = 1000000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx). The two bytes C3 A9 count as
// one: C3 masks to C0, A9 to 80.
std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// Positions in messages count bytes from 1.
std::string Position(std::size_t index) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, index + 1);
    return std::string(text, result.ptr);
}

// One pass over the format, writing into `out`. Returns an empty string on success, else the
// description of the first problem (the caller logs it and falls back to the raw text).
std::string FormatInto(std::string& out, std::string_view format, std::span<const Boxed> args,
                       const Culture& culture) {
    const std::size_t size = format.size();
    std::size_t i = 0;
    while (i < size) {
        std::size_t next = i;
        while (next < size && format[next] != '{' && format[next] != '}') {
            ++next;
        }
        out.append(format.data() + i, next - i);
        if (next == size) {
            break;
        }
        i = next;
        // Outside an item a closing brace is legal only when doubled, so "{{0}}" gives the literal
        // text "{0}".
        if (format[i] == '}') {
            if (i + 1 < size && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return "'}' at character " + Position(i) + " has no matching '{' (write \"}}\" for a brace)";
        }
        if (i + 1 < size && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }

        const std::size_t open = i++;
        auto notClosed = [&] {
            return "'{' at character " + Position(open) + " is not closed";
        };
        auto skipSpaces = [&] {
            while (i < size && format[i] == ' ') {
                ++i;
            }
        };
        if (i >= size) {
            return notClosed();
        }
        // Spaces are not skipped before the index, so "{ 0}" is rejected here, as is "{}".
        if (!IsDigit(format[i])) {
            return "expected an argument number at character " + Position(i);
        }
        std::size_t index = 0;
        while (i < size && IsDigit(format[i])) {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // Clamped, not rejected, so a long run of digits cannot wrap round to a valid index.
            // "{99999999}" ends as 1000000 and meets the range check below.
            if (index > kMaxIndex) {
                index = kMaxIndex;
            }
            ++i;
        }
        skipSpaces();

        int alignment = 0;
        if (i < size && format[i] == ',') {
            ++i;
            skipSpaces();
            const std::size_t alignmentAt = i;
            const bool left = i < size && format[i] == '-';
            if (left) {
                ++i;
            }
            if (i >= size || !IsDigit(format[i])) {
                return i >= size ? notClosed() : "bad alignment at character " + Position(alignmentAt);
            }
            while (i < size && IsDigit(format[i])) {
                alignment = alignment * 10 + (format[i] - '0');
                if (alignment > kMaxAlignment) {
                    return "alignment at character " + Position(alignmentAt) + " is above 1000000";
                }
                ++i;
            }
            alignment = left ? -alignment : alignment;
            skipSpaces();
        }

        std::string_view itemFormat;
        if (i < size && format[i] == ':') {
            const std::size_t start = ++i;
            // Stops at an opening brace too, so a nested brace fails the check below and does not
            // become part of the numeric format. "{0:}" gives an empty format, the same as "{0}".
            while (i < size && format[i] != '}' && format[i] != '{') {
                ++i;
            }
            itemFormat = format.substr(start, i - start);
        }
        if (i >= size) {
            return notClosed();
        }
        if (format[i] != '}') {
            return "unexpected '" + std::string(1, format[i]) + "' at character " + Position(i);
        }
        ++i;

        // Checked once the whole item has parsed, so a syntax error in the item is reported before
        // a bad index.
        if (index >= args.size()) {
            return "argument {" + std::to_string(index) + "} is out of range (" +
                   std::to_string(args.size()) +
                   (args.size() == 1 ? " argument given)" : " arguments given)");
        }
        // The argument is written straight into `out`; this offset lets the padding step measure
        // it and insert before it.
        const std::size_t itemStart = out.size();
        const Boxed& arg = args[index];
        switch (arg.AppendTo(out, itemFormat, culture)) {
            case NumberFormatResult::Ok:
                break;
            case NumberFormatResult::UnknownFormat:
                return "unknown numeric format \"" + std::string(itemFormat) + "\" for argument " +
                       std::to_string(index);
            case NumberFormatResult::NotForFloat:
                return "numeric format \"" + std::string(itemFormat) + "\" does not apply to the " +
                       std::string(KindName(arg.GetKind())) + " argument " + std::to_string(index);
        }
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        // Counting is skipped when no width was asked for. For "42", an alignment of 5 inserts 3
        // spaces in front and -5 appends 3. Text longer than the width is not cut.
        const std::size_t length = width == 0 ? 0 : CountCodePoints(std::string_view(out).substr(itemStart));
        if (width > length) {
            if (alignment > 0) {
                out.insert(itemStart, width - length, ' ');
            } else {
                out.append(width - length, ' ');
            }
        }
    }
    return {};
}

}  // namespace

// `format` must not view `out` itself, which is cleared before the format is read.
void FormatTo(std::string& out, std::string_view format, std::span<const Boxed> args) {
    out.clear();
    const std::string problem = FormatInto(out, format, args, CurrentCulture());
    if (!problem.empty()) {
        Log::Error("Format: " + problem + " in \"" + std::string(format) + "\"");
        out.assign(format);
    }
}

std::string Format(std::string_view format, std::span<const Boxed> args) {
    std::string out;
    // Growth is avoided while the result is at most 16 bytes longer than the format; beyond that
    // the string may reallocate.
    out.reserve(format.size() + 16);
    FormatTo(out, format, args);
    return out;
}
