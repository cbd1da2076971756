#pragma once

#include <string>
#include <vector>

// RGBA pixels (rows from the top) as PNG bytes; empty when the size does not match the pixels.
std::string EncodePng(int width, int height, const std::vector<unsigned char>& rgba);

// Encodes the pixels in memory, then writes the file checking every write and the close (stb's own
// file writer reports no write errors, so a full disk would leave a truncated PNG). Returns nothing
// on success, else the reason in a phrase ("No space left on device"); a half-written file is removed.
std::string WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);
