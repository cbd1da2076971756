#include "tests/support/TestEngine.h"

#include <cstdlib>
#include <filesystem>

#include "engine/data/SavedStores.h"

TestEngine::TestEngine(std::uint64_t seed) : Engine(seed), _logRef(Logger()) {
    _logRef.SetCapture(true);
    // PACTUM_TEST_LOG=1 shows every engine log line while a test runs.
    const char* echo = std::getenv("PACTUM_TEST_LOG");
    _logRef.SetEcho(echo != nullptr && echo[0] == '1');
    _scene = &CreateScene("Test");

    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/pactum-engine-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) {
        _dataFolder = pattern;
        Module<SavedStores>().SetDataFolder(_dataFolder);
    }
}

TestEngine::~TestEngine() {
    // Unload first, so that what OnDisable and OnDestroy save is written before the folder goes.
    while (!scenes().empty()) {
        UnloadScene(*scenes().back());
    }
    if (!_dataFolder.empty()) {
        if (auto* stores = FindModule<SavedStores>()) {
            stores->Save();
        }
        std::error_code ignored;
        std::filesystem::remove_all(_dataFolder, ignored);
    }
}
