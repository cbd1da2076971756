/*
 * Checks the replay text format in three ways: a written replay reads back equal, damaged files
 * are refused with a fitting message, and a hand-written fixture reads and is written again byte
 * for byte. Sample() feeds both the round trip and the damages. The damages edit its written text
 * by searching for records such as "hash 7 " or "mark 3", so a change to the sample's frame count,
 * mark, saved names or button event must be carried into that table.
 */
#include "engine/input/Replay.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace {

// A replay with one of everything a file can hold: a saved file with every byte value, a screen
// change, each kind of event, runs of plain frames broken by a frame of another length, a mark.
Replay Sample() {
    Replay replay;
    // The greatest 64-bit unsigned value, which would not survive a trip through a signed integer
    // or a double.
    replay.seed = 18446744073709551615ull;
    replay.contentFingerprint = 0x0123456789ABCDEFull;
    replay.level = 4;
    replay.advanceLevelEvery = 120;
    replay.insets = {44.0f, 0.0f, 34.5f, 0.0f};
    std::string bytes;
    // Counts in an int because a char could not reach 256 to end the loop. The bytes include zero
    // and the newline, which a format made of lines cannot hold as they are.
    for (int b = 0; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    // The second file is empty on purpose: a name without any bytes must survive too.
    replay.savedFiles = {{"saves.dat", bytes}, {"engine-prefs.dat", ""}};
    const float step = 1.0f / 60.0f;
    // Seven equal frames to start from. Changes to frames 0, 2 and 5 below leave plain frames
    // between them, which the run check in the round trip relies on.
    replay.frames.resize(7, Replay::Frame{step, 0, 0, {}});
    replay.frames[0].screenWidth = 540;
    replay.frames[0].screenHeight = 960;
    // Values that are easy to lose in text: a negative zero, very small and very large floats, and
    // typed text holding a backspace, a newline, a space and a character outside ASCII.
    replay.frames[2].events = {
        {InputEvent::Kind::Touch, 3, TouchPhase::Canceled, false, {12.5f, -0.0f}, {}},
        {InputEvent::Kind::MousePosition, 0, TouchPhase::Began, false, {1e-30f, 3e30f}, {}},
        {InputEvent::Kind::MouseButton, 2, TouchPhase::Began, true, {}, {}},
        {InputEvent::Kind::Scroll, 0, TouchPhase::Began, false, {0.0f, -1.0f}, {}},
        {InputEvent::Kind::Text, 0, TouchPhase::Began, false, {}, "\b\n é"},
    };
    replay.frames[5].seconds = 0.0371f;
    replay.mark = 3;
    replay.stateHash = 0xFEEDFACECAFEBEEFull;
    return replay;
}

// Expects the text to be refused and returns the reader's message for the caller to examine. If
// the text is accepted, the failure prints it.
std::string Refusal(const std::string& text) {
    std::string error;
    EXPECT_FALSE(ReadReplay(text, error).has_value()) << text;
    return error;
}

// The file with its check made again over what comes before it (FNV-1a, as the writer makes it),
// so that a case can change a record and still be read past the check.
std::string Rechecked(const std::string& withoutCheck) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : withoutCheck) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would flip the upper bits of the hash. FNV-1a needs the xor before the multiplication.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    char check[32];
    // Sixteen zero-padded hex digits, so a hash with leading zeros keeps its width. With "check ",
    // the newline and the terminator this takes 24 of the 32 bytes.
    std::snprintf(check, sizeof(check), "check %016llx\n", static_cast<unsigned long long>(hash));
    return withoutCheck + check;
}

std::string WithoutCheck(const std::string& text) {
    // Searches from the end to find the last check. What remains keeps the newline of the line
    // before, so a new check or record can be appended directly.
    return text.substr(0, text.rfind("check "));
}

}  // namespace

TEST(Replay, ReadsBackEverythingItWrote) {
    const Replay written = Sample();
    const std::string text = WriteReplay(written);
    std::string error;
    const std::optional<Replay> read = ReadReplay(text, error);
    // Stops the test here, because the lines below dereference the result. The size checks further
    // down are ASSERTs for the same reason: the loops index both replays.
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->seed, written.seed);
    EXPECT_EQ(read->contentFingerprint, written.contentFingerprint);
    EXPECT_EQ(read->level, 4);
    EXPECT_EQ(read->advanceLevelEvery, 120);
    EXPECT_EQ(read->insets, written.insets);
    ASSERT_EQ(read->savedFiles.size(), 2u);
    EXPECT_EQ(read->savedFiles[0].bytes, written.savedFiles[0].bytes);
    EXPECT_EQ(read->savedFiles[1].name, "engine-prefs.dat");
    ASSERT_EQ(read->frames.size(), written.frames.size());
    for (std::size_t f = 0; f < written.frames.size(); ++f) {
        SCOPED_TRACE(f);
        const Replay::Frame& a = written.frames[f];
        const Replay::Frame& b = read->frames[f];
        // Bit for bit: a replay that rounded a frame's length would drift from the recording.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.seconds), std::bit_cast<std::uint32_t>(b.seconds));
        EXPECT_EQ(a.screenWidth, b.screenWidth);
        ASSERT_EQ(a.events.size(), b.events.size());
        for (std::size_t e = 0; e < a.events.size(); ++e) {
            EXPECT_EQ(a.events[e].kind, b.events[e].kind);
            EXPECT_EQ(a.events[e].code, b.events[e].code);
            EXPECT_EQ(a.events[e].phase, b.events[e].phase);
            EXPECT_EQ(a.events[e].down, b.events[e].down);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(a.events[e].position.x),
                      std::bit_cast<std::uint32_t>(b.events[e].position.x));
            EXPECT_EQ(a.events[e].position.y, b.events[e].position.y);
            EXPECT_EQ(a.events[e].text, b.events[e].text);
        }
    }
    EXPECT_EQ(read->mark, 3);
    EXPECT_EQ(read->stateHash, written.stateHash);
    // Plain frames of one length go as runs: frames 3-4 and 6 are runs of their own around frame 5.
    EXPECT_NE(text.find("\nframes 3c888889 2\n"), std::string::npos) << text;
}

// One way to spoil a good file. The damage is a plain function pointer, which the lambdas in the
// table convert to because they capture nothing, and error is a part of the expected message, not
// all of it.
struct Damage {
    const char* name;
    std::string (*damage)(const std::string& text);
    const char* error;
};

class ReplayRefuses : public testing::TestWithParam<Damage> {};

TEST_P(ReplayRefuses, WithTheLineAndWhy) {
    const std::string text = WriteReplay(Sample());
    const std::string error = Refusal(GetParam().damage(text));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Rows that change a record wrap the result in Rechecked, so that the reader gets past the check
// and refuses the record itself. Rows about the check, or about a cut file, leave the text without
// that repair.
const Damage kDamages[] = {
    Damage{"Empty", [](const std::string&) { return std::string(); }, "line 1: the file is empty"},
    Damage{"AnotherFile", [](const std::string&) { return std::string("{\"type\": \"IntVariable\"}\n"); },
           "line 1: not a replay of this game"},
    Damage{"CutInTheMiddleOfALine", [](const std::string& file) { return file.substr(0, file.size() / 2); },
           "truncated"},
    Damage{"CutBeforeTheCheck", [](const std::string& file) { return WithoutCheck(file); },
           "the file ends before its check: it is truncated"},
    Damage{"ACheckInTheMiddle",
           [](const std::string& file) {
               std::string d = WithoutCheck(file);
               // Rechecked adds a matching check at the end, so what is left to refuse is the
               // extra one in the middle.
               return Rechecked(d.insert(d.find("hash "), "check 0000000000000000\n"));
           },
           "the check is not the last line: the file is damaged"},
    Damage{"OneByteChanged",
           [](const std::string& file) {
               std::string d = file;
               // Overwrites the first character of the seed and leaves the old check in place, so
               // the mismatch must be what is reported.
               d[d.find("seed ") + 5] = '7';
               return d;
           },
           "the check does not match what comes before it: the file is damaged"},
    Damage{"MoreAfterTheCheck", [](const std::string& file) { return file + "frame 3c888889\n"; },
           "the file ends before its check: it is truncated"},
    Damage{"UnknownRecord",
           [](const std::string& file) {
               std::string d = WithoutCheck(file);
               return Rechecked(d.insert(d.find("hash "), "warp 9\n"));
           },
           "unknown record 'warp'"},
    Damage{"HashCountsOtherFrames",
           [](const std::string& file) {
               std::string d = WithoutCheck(file);
               // The sample has 7 frames. The replacement has the same length, so the hash value
               // after the count stays untouched.
               return Rechecked(d.replace(d.find("hash 7 "), 7, "hash 8 "));
           },
           "the hash counts 8 frames, the file holds 7"},
    Damage{"NoHash",
           [](const std::string& file) {
               std::string d = WithoutCheck(file);
               return Rechecked(d.substr(0, d.find("hash ")));
           },
           "the file has no final hash"},
    Damage{"AFrameOfNaNSeconds",
           [](const std::string& file) {
               std::string d = WithoutCheck(file);
               // 7fc00000 is the bit pattern of a quiet NaN. The extra frame also makes the hash's
               // count of 7 wrong, but the bad length is what must be reported.
               return Rechecked(d.insert(d.find("hash "), "frame 7fc00000\n"));
           },
           "a frame's length"},
    Damage{"ASavedFileOutsideTheDataFolder",
           [](const std::string& file) {
               std::string d = WithoutCheck(file);
               // 22 is the length of "saved engine-prefs.dat"; the rest of the record stays. The
               // new name climbs out of its folder with "../".
               return Rechecked(d.replace(d.find("saved engine-prefs.dat"), 22, "saved ../escape"));
           },
           "a saved file is a plain name"},
    Damage{"AButtonTheMouseHasNot",
           [](const std::string& file) {
               std::string d = WithoutCheck(file);
               // Turns the sample's press of button 2 into button 7, leaving the 1 that marks it
               // as down.
               return Rechecked(d.replace(d.find("event button 2 1"), 16, "event button 7 1"));
           },
           "the event cannot be read"},
    Damage{"AMarkPastTheEnd",
           [](const std::string& file) {
               std::string d = WithoutCheck(file);
               return Rechecked(d.replace(d.find("mark 3"), 6, "mark 99"));
           },
           "the mark is not a frame of the replay"},
};

INSTANTIATE_TEST_SUITE_P(Damages, ReplayRefuses, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& param) {
                             // Becomes part of the test's name, where GoogleTest accepts letters,
                             // digits and underscores. Names in the table must therefore have no
                             // spaces and must be unique.
                             return std::string(param.param.name);
                         });

// The fuzzer's seed, written by hand as the format is documented: it must read, or the fuzzer starts
// from nothing but refusals.
TEST(Replay, TheHandWrittenFuzzSeedReads) {
    // Binary mode keeps line endings as they are, which the byte comparison at the end needs. If
    // the file cannot be opened the text is empty, and the ASSERT below fails with the reader's
    // message.
    std::ifstream in(std::string(PACTUM_FIXTURES_DIR) + "/fuzz/replay/short-play.replay", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const std::optional<Replay> replay = ReadReplay(text, error);
    ASSERT_TRUE(replay.has_value()) << error;
    ASSERT_EQ(replay->frames.size(), 5u);
    EXPECT_EQ(replay->frames[0].screenWidth, 1080);
    EXPECT_EQ(replay->frames[3].events.size(), 5u);
    EXPECT_EQ(replay->frames[3].events[4].text, "\b");
    EXPECT_EQ(replay->frames[4].events[1].phase, TouchPhase::Ended);
    // 0.037109375 is 19/512, which a float holds exactly, so plain equality is enough.
    EXPECT_EQ(replay->frames[4].seconds, 0.0371093750f);
    // The length is given because the data starts with a zero byte, at which a string built from
    // the bare literal would end.
    EXPECT_EQ(replay->savedFiles[0].bytes, std::string("\x00\xff\x10", 3));
    EXPECT_EQ(replay->mark, 4);
    // The fixture must also be laid out exactly as the writer would do it, so a change to the
    // written format means updating that file.
    EXPECT_EQ(WriteReplay(*replay), text);
}
