#pragma once

#include <string>

#include <gtest/gtest.h>

// Saved-store tests that hold both ways of writing run once in the frame and once on the save
// writer's thread; the parameter says "on the thread".
inline std::string WriteModeName(const ::testing::TestParamInfo<bool>& mode) {
    return mode.param ? "OnTheWritersThread" : "InTheFrame";
}
