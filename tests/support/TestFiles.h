#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

// The whole content of a file a test needs; a file that cannot be read fails the test with
// "cannot read <path>" (and an empty text), so a missing fixture is never mistaken for a wrong
// result.
inline std::string ReadTestFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
