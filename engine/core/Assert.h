#pragma once

// PACTUM_ASSERT(condition, "sentence"): a state that only an engine bug can cause (a child missing
// from its parent's list, a stale id removed from the object table, a tick-list index that does
// not point back at its component). Checked in Debug builds and under the sanitizers
// (PACTUM_ASSERTS, set by the build), where a failure prints the sentence with the file and line
// and aborts; compiled out in Release, where the engine recovers as it always has. Content and
// user errors are never asserted: they are log lines and play goes on.
#if defined(PACTUM_ASSERTS)
#define PACTUM_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::PactumAssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define PACTUM_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif

[[noreturn]] void PactumAssertFailed(const char* condition, const char* message, const char* file, int line);
