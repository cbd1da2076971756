#pragma once

#include <cstdint>

// A count of the changes that can move, resize or re-flow what the UI shows: the hierarchy
// (objects made, copied, destroyed, moved, reordered, activated), components added, enabled or
// destroyed, and, noted by the UI itself, rectangles and texts that really changed. Caches keep
// the stamp they were computed at and compute again only when it moved on, so a frame in which
// nothing changed lays nothing out.
//
// It is one count for the process (the engine runs on one thread): only equality with a kept
// stamp means anything, and a change in any engine only makes some cache compute once more. A
// kept stamp of 0 never matches.
class ChangeStamp {
public:
    static std::uint64_t Now() { return _now; }
    static void Note() { ++_now; }

private:
    static inline std::uint64_t _now = 1;
};
