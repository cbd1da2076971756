/*
 * Decodes a WAV file held in memory into interleaved 16-bit samples. DecodeWav first walks the
 * chunks, noting the format and where the data lies, then checks the format, and only then
 * converts sample by sample. The result is written after the last check, so an error text comes
 * with an empty sound.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the number byte by byte, so neither the machine's byte order nor alignment matters: 44 AC
// 00 00 in hex gives 44100. The caller must make sure that four bytes exist at the offset.
std::uint32_t Read32(std::string_view bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Read16(std::string_view bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Values beyond -1..1 are clipped before scaling, since 1.5 would not fit in 16 bits. Full scale
// is 32767 both ways, and NaN or infinity becomes silence.
std::int16_t FromFloat(float value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

// One sample of `bits` at `p` (little-endian) as 16 bits.
std::int16_t Sample(const unsigned char* p, int bits, bool isFloat) {
    if (isFloat) {
        float value = 0.0f;
        std::uint32_t raw = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                            static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        std::memcpy(&value, &raw, sizeof(value));
        return FromFloat(value);
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256);
        case 16:
            return static_cast<std::int16_t>(p[0] | p[1] << 8);
        default:
            // 24 and 32 bits keep their top 16.
            return static_cast<std::int16_t>(p[bits / 8 - 2] | p[bits / 8 - 1] << 8);
    }
}

}  // namespace

std::string DecodeWav(std::string_view bytes, DecodedSound& sound) {
    sound = {};
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return "is not a WAVE file (no RIFF/WAVE header)";
    }
    std::uint16_t format = 0;
    int channels = 0;
    int bits = 0;
    int rate = 0;
    bool haveFormat = false;
    std::string_view data;
    bool haveData = false;
    // A chunk needs its whole 8-byte header to be read; fewer bytes left over at the end are
    // ignored.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // A writer that stopped early (or streams) may leave the data size too long: take what is there.
        const std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
        // Chunks may come in either order, since nothing is converted until the walk ends. If one
        // is repeated, the last counts.
        if (id == "fmt ") {
            if (available < 16) {
                return "has a 'fmt ' chunk too short to read";
            }
            format = Read16(bytes, body);
            channels = Read16(bytes, body + 2);
            rate = static_cast<int>(Read32(bytes, body + 4));
            bits = Read16(bytes, body + 14);
            if (format == kFormatExtensible) {
                // The sub-format tag takes bytes 24 and 25 of the chunk, so 26 must be present.
                if (available < 26) {
                    return "has an extensible 'fmt ' chunk too short to read";
                }
                format = Read16(bytes, body + 24);  // the sub-format GUID starts with the plain tag
            }
            haveFormat = true;
        } else if (id == "data") {
            data = bytes.substr(body, available);
            haveData = true;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: a size of 5
        // moves on by 6. Using the declared size, not the shortened one, ends the walk after a
        // cut-off chunk.
        at = body + size + (size & 1u);
    }
    if (!haveFormat) {
        return "has no 'fmt ' chunk";
    }
    if (!haveData) {
        return "has no 'data' chunk";
    }
    const bool isFloat = format == kFormatFloat;
    if (format != kFormatPcm && !isFloat) {
        return "is compressed (format " + std::to_string(format) + "); the game reads PCM or float samples";
    }
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        return "has " + std::to_string(bits) + "-bit samples, which the game cannot read";
    }
    if (channels != 1 && channels != 2) {
        return "has " + std::to_string(channels) + " channels; the game plays mono or stereo";
    }
    // A stored rate too big for int has turned negative by now and is refused here as well.
    if (rate < 1000 || rate > 192000) {
        return "has a sample rate of " + std::to_string(rate) + " Hz, outside 1000..192000";
    }
    // Cannot be zero, because bits and channels were checked above. For 16-bit stereo it is 4, so
    // 10 bytes of data give 2 frames and the last 2 bytes are dropped.
    const std::size_t frameBytes = static_cast<std::size_t>(bits / 8 * channels);
    const std::size_t frames = data.size() / frameBytes;
    if (frames == 0) {
        return "has no samples";
    }
    sound.sampleRate = rate;
    sound.channels = channels;
    sound.samples.resize(frames * static_cast<std::size_t>(channels));
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        // Channels stay interleaved as in the file, so stereo comes out left, right, left, right.
        sound.samples[i] = Sample(p + i * static_cast<std::size_t>(bits / 8), bits, isFloat);
    }
    return {};
}
