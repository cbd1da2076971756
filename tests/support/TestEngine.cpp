#include "tests/support/TestEngine.h"

#include <cstdlib>

#include "engine/data/SavedStores.h"

TestEngine::TestEngine(std::uint64_t seed) : Engine(seed), _logRef(Logger()) {
    _logRef.SetCapture(true);
    // PACTUM_TEST_LOG=1 shows every engine log line while a test runs.
    const char* echo = std::getenv("PACTUM_TEST_LOG");
    _logRef.SetEcho(echo != nullptr && echo[0] == '1');
    _scene = &CreateScene("Test");

    if (!dataFolder().empty()) {
        Module<SavedStores>().SetDataFolder(dataFolder());
    }
}

TestEngine::~TestEngine() {
    // Unload first, so that what OnDisable and OnDestroy save is written before the folder goes.
    while (!scenes().empty()) {
        UnloadScene(*scenes().back());
    }
    if (!dataFolder().empty()) {
        if (auto* stores = FindModule<SavedStores>()) {
            stores->Save();
        }
    }
}
