#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// The one reader of content JSON (scenes, prefabs, assets). Beyond JSON's own syntax it refuses,
// each with one log line "Data: <file>: invalid JSON: <where>: <what>" and no document:
//   - a file longer than kMaxContentFileBytes (no content file comes near it);
//   - nesting deeper than kMaxJsonDepth lists and objects (the document is then never built, so
//     nothing later walks a deep tree);
//   - a number too large for a double (1e400), which the JSON library would otherwise throw;
//   - a key given twice in one object, which JSON readers resolve silently (the last one wins);
//     the place is given as the path of keys and list indices to that object and the key.
// It never throws.
inline constexpr std::size_t kMaxContentFileBytes = 8u << 20;
inline constexpr std::size_t kMaxJsonDepth = 256;

std::optional<nlohmann::json> ParseContentJson(std::string_view text, std::string_view file);
