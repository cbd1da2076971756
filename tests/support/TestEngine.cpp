#include "tests/support/TestEngine.h"

#include <cstdlib>

TestEngine::TestEngine(std::uint64_t seed) : Engine(seed), _logRef(Logger()) {
    _logRef.SetCapture(true);
    // PACTUM_TEST_LOG=1 shows every engine log line while a test runs.
    const char* echo = std::getenv("PACTUM_TEST_LOG");
    _logRef.SetEcho(echo != nullptr && echo[0] == '1');
    _scene = &CreateScene("Test");
}
