/*
 * Builds WAVE files in memory and checks what DecodeWav makes of them: the 16-bit samples it
 * yields, or the reason it gives for refusing. A test describes a file as WavFields, usually by
 * changing a few defaults through Fields, and MakeWav turns that into bytes with the Put16 and
 * Put32 helpers. DecodeWav returns its reason as text, which is empty when decoding succeeds.
 */
#include "engine/audio/WavDecoder.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Writes the low byte first, as RIFF files require, whatever the byte order of the machine; 1000
// (0x03E8) becomes E8 03.
void Put16(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

struct WavFields {
    int format = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    int subFormat = 1;
    int channels = 1;
    int rate = 22050;
    int bits = 16;
    std::string data;
    bool withFormat = true;
    bool withData = true;
};

// Applies the edit to a default-filled WavFields and returns it, so a table row can be one
// expression that names just what differs from 16-bit mono PCM.
template <class Edit>
WavFields Fields(Edit edit) {
    WavFields fields;
    edit(fields);
    return fields;
}

// Chunks go out in the order format, LIST, data, and the format or data chunk can be left out to
// make a broken file.
std::string MakeWav(const WavFields& fields) {
    std::string body = "WAVE";
    if (fields.withFormat) {
        const bool extensible = fields.format == 0xFFFE;
        body += "fmt ";
        Put32(body, extensible ? 40 : 16);
        Put16(body, fields.format);
        Put16(body, fields.channels);
        Put32(body, static_cast<std::uint32_t>(fields.rate));
        // Bytes per second, then bytes per frame: the defaults give 22050 * 1 * 16 / 8 = 44100 and
        // 2.
        Put32(body, static_cast<std::uint32_t>(fields.rate * fields.channels * fields.bits / 8));
        Put16(body, fields.channels * fields.bits / 8);
        Put16(body, fields.bits);
        if (extensible) {
            // The extension's own length: 2 bytes of valid bits, 4 of channel mask and 16 of
            // sub-format make 22. With this 2-byte field and the 16 basic bytes, that is the 40
            // declared above.
            Put16(body, 22);
            Put16(body, fields.bits);
            Put32(body, 3);
            Put16(body, fields.subFormat);
            body += std::string(14, '\0');
        }
    }
    // A chunk the reader must step over (odd size: padded).
    body += "LIST";
    // The size leaves out the padding byte, so a reader that skips exactly 3 bytes would land on
    // the padding and miss the data chunk.
    Put32(body, 3);
    body += "abc";
    body.push_back('\0');
    if (fields.withData) {
        body += "data";
        Put32(body, static_cast<std::uint32_t>(fields.data.size()));
        body += fields.data;
    }
    std::string out = "RIFF";
    // The RIFF size covers what follows it, which is why the body starts with "WAVE".
    Put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

std::string Floats(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) {
        std::uint32_t raw = 0;
        // Copies the bit pattern, since a cast would convert the value; Put32 then fixes the byte
        // order.
        std::memcpy(&raw, &v, sizeof(raw));
        Put32(out, raw);
    }
    return out;
}

TEST(WavDecoderTest, ReadsEachSampleFormatAsSixteenBits) {
    struct Row {
        const char* what;
        WavFields fields;
        std::vector<std::int16_t> samples;
    };
    std::string pcm16;
    Put16(pcm16, 1000);
    Put16(pcm16, -2000);
    const Row rows[] = {
        {"16-bit mono", Fields([&](WavFields& s) { s.data = pcm16; }), {1000, -2000}},
        {"8-bit is offset by 128",
         Fields([&](WavFields& s) {
             s.bits = 8;
             // The explicit length keeps the zero byte, which would otherwise end the string.
             // Subtracting 128 and multiplying by 256 turns 0x80 into 0, 0xFF into 32512 and 0
             // into -32768.
             s.data = std::string("\x80\xff\x00", 3);
         }),
         {0, 127 * 256, -32768}},
        {"24-bit keeps its top bits",
         Fields([&](WavFields& s) {
             s.bits = 24;
             // Low byte first this is 0x271000; dropping the lowest 8 bits leaves 0x2710.
             s.data = std::string("\x00\x10\x27", 3);
         }),
         {0x2710}},
        {"float is clamped and scaled",
         Fields([&](WavFields& s) {
             s.format = 3;
             s.bits = 32;
             // The scale is 32767 with rounding: 0.5 gives 16383.5 and so 16384, 2.0 is clamped to
             // 1 first, and -1 gives -32767, not -32768.
             s.data = Floats({0.5f, 2.0f, -1.0f});
         }),
         {16384, 32767, -32767}},
        {"extensible float, stereo",
         Fields([&](WavFields& s) {
             s.format = 0xFFFE;
             // An extensible header carries the real format here, so the samples must be read as
             // float although the main tag says 0xFFFE.
             s.subFormat = 3;
             s.channels = 2;
             s.bits = 32;
             s.data = Floats({0.25f, -0.25f});
         }),
         {8192, -8192}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        DecodedSound sound;
        EXPECT_EQ(DecodeWav(MakeWav(row.fields), sound), "");
        EXPECT_EQ(sound.samples, row.samples);
        EXPECT_EQ(sound.channels, row.fields.channels);
        EXPECT_EQ(sound.sampleRate, 22050);
    }
}

TEST(WavDecoderTest, SaysWhyAFileIsNoSound) {
    std::string pcm16;
    Put16(pcm16, 1);
    struct Row {
        std::string bytes;
        const char* why;
    };
    // Each generated file spoils one property and keeps the others valid, so the reason can only
    // come from that property.
    const Row rows[] = {
        {"OggS not a wave", "is not a WAVE file (no RIFF/WAVE header)"},
        {MakeWav(Fields([&](WavFields& s) {
             s.data = pcm16;
             s.withFormat = false;
         })),
         "has no 'fmt ' chunk"},
        {MakeWav(Fields([&](WavFields& s) {
             s.data = pcm16;
             s.withData = false;
         })),
         "has no 'data' chunk"},
        {MakeWav(Fields([&](WavFields& s) {
             s.format = 2;
             s.data = pcm16;
         })),
         "is compressed (format 2); the game reads PCM or float samples"},
        {MakeWav(Fields([&](WavFields& s) {
             s.bits = 12;
             s.data = pcm16;
         })),
         "has 12-bit samples, which the game cannot read"},
        {MakeWav(Fields([&](WavFields& s) {
             s.channels = 6;
             // Twelve bytes are one whole frame of six 16-bit samples, so the channel count is the
             // sole objection.
             s.data = std::string(12, '\0');
         })),
         "has 6 channels; the game plays mono or stereo"},
        {MakeWav(Fields([&](WavFields& s) {
             s.rate = 0;
             s.data = pcm16;
         })),
         "has a sample rate of 0 Hz, outside 1000..192000"},
        {MakeWav(Fields([&](WavFields& s) { s.data = ""; })), "has no samples"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        DecodedSound sound;
        EXPECT_EQ(DecodeWav(row.bytes, sound), row.why);
        // A refused file must leave no samples behind in the output.
        EXPECT_TRUE(sound.samples.empty());
    }
}

TEST(WavDecoderTest, ADataSizePastTheEndTakesTheSamplesThatAreThere) {
    // A writer that was stopped before it could fix up its sizes.
    std::string pcm16;
    Put16(pcm16, 7);
    Put16(pcm16, 8);
    std::string bytes = MakeWav(Fields([&](WavFields& s) { s.data = pcm16; }));
    // Skips the four letters of the chunk name to reach the lowest byte of its size.
    const std::size_t size = bytes.find("data") + 4;
    // The chunk now claims 64 bytes while just 4 follow, so the two samples present are all that
    // can be read.
    bytes[size] = '\x40';
    DecodedSound sound;
    EXPECT_EQ(DecodeWav(bytes, sound), "");
    EXPECT_EQ(sound.samples, (std::vector<std::int16_t>{7, 8}));
}

}  // namespace
