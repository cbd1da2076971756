// Feeds arbitrary bytes to the content loaders as the checker reads content, then plays the result
// (fuzz/ContentInput.h says how an input is read). Any crash, hang, leak or sanitizer report is a
// bug.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include "fuzz/ContentInput.h"

namespace {

// A folder of its own for this process, made once.
const std::filesystem::path& Workspace() {
    static const std::filesystem::path folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/pactum-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine engine;
    engine.Logger().SetCapture(false);
    engine.Logger().SetEcho(false);
    PlayContentInput(engine, Workspace(), std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
