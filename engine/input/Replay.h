#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputModule.h"

// A recorded play: what the game started from and every frame's time and input after that, so that
// a run headless plays it again exactly and ends in the same engine state (the recorded hash).
//
// What it starts from: the engine's seed, the content's fingerprint, the saved files of the data
// folder as they were, and the level options the front end applied. Each frame has its length (the
// window measures its frames; a replay steps the same ones) and the events queued before it; a frame
// may also change the screen's size (the window was resized) before it runs.
//
// The file is text, one record per line, floats written as their bits so nothing is rounded:
//   pactum-replay 1
//   seed 1
//   content 0123456789abcdef
//   level 3                        (optional, as --level; then "advance N" as --advance-level-every)
//   insets 0 0 42200000 0          (optional: the screen's safe-area insets, top right bottom left)
//   saved saves.dat 0a1b...        (a saved file's name and bytes in hex; any number)
//   screen 540 960                 (before a frame: the screen's size from then on)
//   event touch 0 began 43a00000 44200000   (finger, phase, x and y; also mouse X Y,
//                                   button B 0|1, scroll X Y, text HEX)
//   frame 3c888889                 (a frame of that many seconds)
//   frames 3c888889 120            (that many frames of that length, with nothing before them)
//   mark 1200                      (optional: the frame where the part to look at begins)
//   hash 4874 0123456789abcdef     (the frames played and the engine state hash after them)
//   check 0123456789abcdef         (FNV-1a of every byte before this line)
// A file without its last line is truncated; one whose check differs is damaged; either is refused.
struct Replay {
    struct Frame {
        float seconds = 0.0f;
        int screenWidth = 0;  // 0: the screen's size does not change before this frame
        int screenHeight = 0;
        std::vector<InputEvent> events;  // queued before the frame
    };
    struct SavedFile {
        std::string name;  // a plain file name in the data folder
        std::string bytes;
    };

    std::uint64_t seed = 0;
    std::uint64_t contentFingerprint = 0;
    int level = 0;  // 0: as saved
    int advanceLevelEvery = 0;
    std::array<float, 4> insets{};  // the safe area's top, right, bottom and left, in pixels
    std::vector<SavedFile> savedFiles;
    std::vector<Frame> frames;
    std::int64_t mark = -1;  // -1: none
    std::uint64_t stateHash = 0;
};

std::string WriteReplay(const Replay& replay);
// The replay in `text`, or none with `error` saying what is wrong and on which line.
std::optional<Replay> ReadReplay(std::string_view text, std::string& error);
