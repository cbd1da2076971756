// Feeds arbitrary bytes to the replay reader. Whatever it reads must write out and read back to the
// same text (nothing lost or invented on the way). Any crash, hang, leak, sanitizer report or broken
// round trip is a bug.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<Replay> replay = ReadReplay(text, error);
    if (!replay) {
        if (error.empty()) {
            std::abort();  // a refusal always says why
        }
        return 0;
    }
    const std::string written = WriteReplay(*replay);
    const std::optional<Replay> again = ReadReplay(written, error);
    if (!again || WriteReplay(*again) != written) {
        std::abort();
    }
    return 0;
}
