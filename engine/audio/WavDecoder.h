#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Samples of a decoded sound: 16-bit signed, channels interleaved.
struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t FrameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    float DurationSeconds() const {
        return sampleRate > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

// Reads a RIFF WAVE file: PCM 8, 16, 24 or 32-bit integer, or 32-bit float, mono or stereo, plain
// or WAVE_FORMAT_EXTENSIBLE (what OpenAL Soft's wave writer produces). Float samples are clamped
// to -1..1 and scaled to 16 bits. Returns an empty string on success, else why the bytes are not a
// sound the game can play (a sentence for a log line: "has no 'data' chunk").
std::string DecodeWav(std::string_view bytes, DecodedSound& sound);
