#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Boxed.h"

// The game's one text formatter: composite formats such as "{0:N0} coins, {1:00}:{2:00}".
//
// An item is {index[,alignment][:format]}:
//   index      the argument, counted from 0
//   alignment  the least width in characters (code points): positive pads with spaces on the
//              left (right-aligned), negative on the right (left-aligned); at most 1000000
//   format     the numeric format of a number (see NumberFormat.h), or of each component of a
//              vector or colour; strings, bools and objects ignore it; a none argument inserts
//              nothing
// Spaces may follow the index, the comma and the alignment. "{{" and "}}" are literal braces.
// Numbers use the current culture's separators (CurrentCulture(), invariant by default).
//
// A malformed format (a brace that is not closed or not opened, a missing or out-of-range index,
// a bad alignment, an unknown numeric format or one that does not fit the argument) logs one
// error, "Format: <what> in \"<format>\"", and gives the format text as written. Format never
// throws.
std::string Format(std::string_view format, std::span<const Boxed> args);

// The same into `out`, which is cleared first and keeps its capacity: re-formatting a text of
// the same length allocates nothing.
void FormatTo(std::string& out, std::string_view format, std::span<const Boxed> args);

template <class... Args>
    requires(std::is_constructible_v<Boxed, const Args&> && ...)
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return Format(format, std::span<const Boxed>());
    } else {
        const Boxed boxed[] = {Boxed(args)...};
        return Format(format, std::span<const Boxed>(boxed));
    }
}
