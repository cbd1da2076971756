#pragma once

#include <optional>
#include <span>
#include <string>

// Where the window opens: its size in screen pixels and, when known, its top-left corner. The
// desktop front end saves the last windowed placement in the data folder (window.json) when it
// closes and reads it back at the next start. Everything here is plain data and file reading, with
// no SDL, so that a broken file or a vanished display is tested without a window.
struct WindowPlacement {
    int width = 540;
    int height = 960;
    // None: centred on the first display.
    std::optional<int> x;
    std::optional<int> y;
};

// A display's usable area (without task bars and docks), in screen pixels.
struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The window is never smaller than this (SDL's minimum size is set to it too).
inline constexpr int kMinWindowWidth = 90;
inline constexpr int kMinWindowHeight = 160;
// window.json is a few dozen bytes; anything much longer is not one of ours.
inline constexpr std::size_t kMaxPlacementFileBytes = 4096;

// Reads a saved placement with the bounded regular-file reader the saves use, so that a folder, a
// FIFO or a device in the file's place is refused at once instead of blocking the first frame.
// None when there is no file (a first start: no message), or when the file cannot be read or is not
// an object with whole numbers for width, height, x and y (then `problem` says what, in one line,
// and the caller opens at the defaults; the file is written again when the window closes).
std::optional<WindowPlacement> ReadWindowPlacement(const std::string& path, std::string& problem);

// Makes a placement fit the displays there are now: the size is clamped to the usable area of the
// display the window will be on (never below the minimum), and a window that would not lie wholly
// inside one display's usable area is moved inside the display it overlaps most, or centred on
// the first display when it overlaps none (a saved position from a screen that is gone). With no
// display known the size is kept within the minimum and the largest size any screen has
// (kMaxWindowSide), and the position is left to the window system.
WindowPlacement FitWindowPlacement(WindowPlacement placement, std::span<const DisplayArea> displays);

// No window is opened larger than this on a side, whatever the displays report.
inline constexpr int kMaxWindowSide = 8192;
