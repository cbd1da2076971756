/*
 * Reads a window's saved size and corner from a JSON file and fits them to the displays present
 * now. Reading rejects values of the wrong type but not odd ones: a negative or huge width passes
 * through, and only the fitting brings it into range, so a placement from disk needs both steps in
 * that order.
 */
#include "app/desktop/WindowPlacement.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/data/FileSystem.h"

namespace {

// A whole number that fits an int (larger ones are clamped: the fitting below brings them back
// onto a display anyway); none for anything else, a string or null included.
std::optional<int> WholeNumber(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    // The parser stores non-negative integers as unsigned, and one above the signed 64-bit range
    // would turn negative if read as signed, so these are capped first: 3000000000 becomes
    // 2147483647.
    if (found->is_number_unsigned()) {
        return static_cast<int>(std::min<std::uint64_t>(found->get<std::uint64_t>(), highest));
    }
    return static_cast<int>(std::clamp(found->get<std::int64_t>(), lowest, highest));
}

// The area two rectangles share, in square pixels (0 when they do not touch).
std::int64_t Overlap(const DisplayArea& a, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    const std::int64_t left = std::max<std::int64_t>(a.x, x);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{a.x} + a.width, x + w);
    const std::int64_t top = std::max<std::int64_t>(a.y, y);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{a.y} + a.height, y + h);
    // A window of 540 by 960 at (1800, 100) on a 1920 by 1080 display at the origin shares 120 by
    // 960, so 115200.
    return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

}  // namespace

std::optional<WindowPlacement> ReadWindowPlacement(const std::string& path, std::string& problem) {
    problem.clear();
    std::string bytes;
    if (const int error = ReadRegularFile(path, kMaxPlacementFileBytes, bytes); error != 0) {
        if (error != ENOENT) {
            problem = "cannot read " + path + ": " + DescribeReadError(error, kMaxPlacementFileBytes);
        }
        return std::nullopt;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // check below catches it too.
    const nlohmann::json saved = nlohmann::json::parse(bytes, nullptr, false);
    if (!saved.is_object()) {
        problem = path + " is not a JSON object";
        return std::nullopt;
    }
    const std::optional<int> width = WholeNumber(saved, "width");
    const std::optional<int> height = WholeNumber(saved, "height");
    if (!width || !height) {
        problem = path + ": width and height must be whole numbers";
        return std::nullopt;
    }
    WindowPlacement placement;
    placement.width = *width;
    placement.height = *height;
    const std::optional<int> x = WholeNumber(saved, "x");
    const std::optional<int> y = WholeNumber(saved, "y");
    // These differ only when a key is there but its value is not a whole number; an absent key is
    // no error.
    if (saved.contains("x") != x.has_value() || saved.contains("y") != y.has_value()) {
        problem = path + ": x and y must be whole numbers";
        return std::nullopt;
    }
    // A lone x or y is dropped without a message, so the position is either complete or absent.
    if (x && y) {
        placement.x = x;
        placement.y = y;
    }
    return placement;
}

WindowPlacement FitWindowPlacement(WindowPlacement placement, std::span<const DisplayArea> displays) {
    placement.width = std::clamp(placement.width, kMinWindowWidth, kMaxWindowSide);
    placement.height = std::clamp(placement.height, kMinWindowHeight, kMaxWindowSide);
    if (displays.empty()) {
        placement.x.reset();
        placement.y.reset();
        return placement;
    }
    // The display the window would be on: the one it overlaps most.
    std::size_t on = 0;
    std::int64_t most = 0;
    if (placement.x && placement.y) {
        for (std::size_t i = 0; i < displays.size(); ++i) {
            const std::int64_t shared =
                Overlap(displays[i], *placement.x, *placement.y, placement.width, placement.height);
            // Strictly greater, so on a tie the earlier display wins and one that merely touches
            // the window is not chosen.
            if (shared > most) {
                most = shared;
                on = i;
            }
        }
    }
    const DisplayArea& area = displays[on];
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    placement.width = std::clamp(placement.width, kMinWindowWidth, std::max(kMinWindowWidth, area.width));
    placement.height =
        std::clamp(placement.height, kMinWindowHeight, std::max(kMinWindowHeight, area.height));
    // Zero stands both for no saved position and for one off every display.
    if (most == 0) {
        placement.x.reset();
        placement.y.reset();
        return placement;
    }
    // Wholly inside the usable area; a display smaller than the minimum window keeps its corner.
    placement.x = std::max(area.x, std::min(*placement.x, area.x + area.width - placement.width));
    // A window 960 high at y 200, in an area from 0 to 1040, moves to 80.
    placement.y = std::max(area.y, std::min(*placement.y, area.y + area.height - placement.height));
    return placement;
}
