/*
 * Reports a broken invariant on stderr, then aborts, so control never returns to the caller.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

void PactumAssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: engine invariant broken: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}
