/*
 * Turns a Replay into its line-based text and back. WriteReplay appends the records in the order
 * the reader expects and closes with a checksum over all it has written. ReadReplay first checks
 * the start and the end of the text, then walks the records between them, gathering screen and
 * event records in a pending frame until a frame record completes it. The small format and parse
 * helpers come in pairs, one for each direction, so a change to one side of a pair needs the same
 * change on the other. The parsers return false on bad input, and ReadReplay turns that into an
 * error naming the line.
 */
#include "engine/input/Replay.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>

namespace {

// The reader compares the whole first line with this text, so changing it makes every file written
// before unreadable.
constexpr std::string_view kMagic = "pactum-replay 1";
// A replay longer than this many frames (about 40 hours at 60 per second) or saved file larger than
// this is taken for damage rather than read into memory.
constexpr std::size_t kMaxFrames = 10'000'000;
// 16 MiB of decoded bytes, which is twice that in hex digits. ParseHexBytes applies it to typed
// text as well as to saved files.
constexpr std::size_t kMaxSavedBytes = 16u << 20;
constexpr std::size_t kMaxEventsPerFrame = 4096;

// Indexed by the value of TouchPhase: the writer looks the name up by phase and the reader casts
// the index back, so the order here must match the enum. "ended" is index 3, as Ended is.
constexpr const char* kPhaseNames[] = {"began", "moved", "stationary", "ended", "canceled"};

// The cast to unsigned char matters for bytes from 0x80 up: where char is signed, 0xFF would
// otherwise widen to 64 set bits and give another hash, so files would not carry over between
// platforms.
std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    return hash;
}

std::string Hex64(std::uint64_t value) {
    // 16 digits and the terminating null. The zero padding is needed because the reader refuses a
    // hash or check that is not exactly 16 digits.
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Writes the bit pattern rather than a decimal number, so 1.0f becomes 3f800000 and reads back as
// exactly the same float.
std::string FloatBits(float value) {
    char text[9];
    std::snprintf(text, sizeof(text), "%08x", static_cast<unsigned>(std::bit_cast<std::uint32_t>(value)));
    return text;
}

std::string HexBytes(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Unsigned before the shift, or a negative char would give a negative index into the
        // digits.
        const auto b = static_cast<unsigned char>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// The words of one line, split at single spaces.
std::vector<std::string_view> Words(std::string_view line) {
    // The result has at least one word, since an empty line gives one empty word, so callers may
    // read words[0] unchecked. Two spaces in a row or a space at the end also give an empty word:
    // "a  b" is "a", "", "b". The words are views into the line and last only as long as its text.
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t space = line.find(' ', start);
        words.push_back(
            line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) {
            break;
        }
        start = space + 1;
    }
    return words;
}

// Succeeds only when the entire text is the number: "12x" is refused because parsing stops before
// the end, and a value too large for T is refused through the error code. A minus sign is accepted
// only when T is signed.
template <typename T>
bool ParseInteger(std::string_view text, T& value, int base = 10) {
    if (text.empty() || text.front() == '+') {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseFloatBits(std::string_view text, float& value) {
    std::uint32_t bits = 0;
    if (text.size() != 8 || !ParseInteger(text, bits, 16)) {
        return false;
    }
    value = std::bit_cast<float>(bits);
    // An infinity minus itself is NaN, which does not equal zero, so the second test catches what
    // the first lets through. The value has been assigned by then, so callers must go by the
    // result.
    return value == value && value - value == 0.0f;  // NaN and the infinities are damage
}

bool ParseHexBytes(std::string_view text, std::string& bytes) {
    // The size is tested before the reserve, so an oversized word costs no memory. An empty word
    // passes and gives no bytes, which is how an empty saved file reads back: its line ends in a
    // space, after which Words finds one empty word.
    if (text.size() % 2 != 0 || text.size() / 2 > kMaxSavedBytes) {
        return false;
    }
    bytes.clear();
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        if (!ParseInteger(text.substr(i, 2), value, 16)) {
            return false;
        }
        bytes += static_cast<char>(value);
    }
    return true;
}

// Expects words[0] to be the record's key and words[1] the kind, with the fields from words[2] on.
// On failure the event may be partly filled, so it must be dropped.
bool ParseEvent(const std::vector<std::string_view>& words, InputEvent& event) {
    const std::string_view kind = words.size() > 1 ? words[1] : "";
    // Reads x and y from index `at` and requires them to be the last words. For a touch `at` is 4,
    // so the line must have 6 words; for a mouse or scroll event it is 2, so 4 words.
    auto position = [&](std::size_t at) {
        return words.size() == at + 2 && ParseFloatBits(words[at], event.position.x) &&
               ParseFloatBits(words[at + 1], event.position.y);
    };
    if (kind == "touch") {
        event.kind = InputEvent::Kind::Touch;
        if (words.size() != 6 || !ParseInteger(words[2], event.code)) {
            return false;
        }
        bool known = false;
        for (std::size_t p = 0; p < std::size(kPhaseNames); ++p) {
            if (words[3] == kPhaseNames[p]) {
                event.phase = static_cast<TouchPhase>(p);
                known = true;
            }
        }
        return known && position(4);
    }
    if (kind == "mouse" || kind == "scroll") {
        event.kind = kind == "mouse" ? InputEvent::Kind::MousePosition : InputEvent::Kind::Scroll;
        return position(2);
    }
    if (kind == "button") {
        event.kind = InputEvent::Kind::MouseButton;
        // Any word but "1" reads as released here; the return below then refuses whatever is
        // neither "0" nor "1".
        event.down = words.size() == 4 && words[3] == "1";
        return words.size() == 4 && ParseInteger(words[2], event.code) && event.code >= 0 &&
               event.code < InputModule::kMouseButtons && (words[3] == "0" || words[3] == "1");
    }
    if (kind == "text") {
        event.kind = InputEvent::Kind::Text;
        // Empty text is refused, in step with WriteEvent, which writes no line for it.
        return words.size() == 3 && !words[2].empty() && ParseHexBytes(words[2], event.text);
    }
    return false;
}

void WriteEvent(const InputEvent& event, std::string& out) {
    switch (event.kind) {
        case InputEvent::Kind::Touch:
            out += "event touch " + std::to_string(event.code) + " " +
                   kPhaseNames[static_cast<std::size_t>(event.phase)] + " " + FloatBits(event.position.x) +
                   " " + FloatBits(event.position.y) + "\n";
            return;
        case InputEvent::Kind::MousePosition:
        case InputEvent::Kind::Scroll:
            out += std::string("event ") + (event.kind == InputEvent::Kind::Scroll ? "scroll " : "mouse ") +
                   FloatBits(event.position.x) + " " + FloatBits(event.position.y) + "\n";
            return;
        case InputEvent::Kind::MouseButton:
            out += "event button " + std::to_string(event.code) + (event.down ? " 1\n" : " 0\n");
            return;
        case InputEvent::Kind::Text:
            // A line with no hex digits would be refused by ParseEvent and make the whole replay
            // unreadable, so empty text is left out.
            if (!event.text.empty()) {
                out += "event text " + HexBytes(event.text) + "\n";
            }
            return;
    }
}

// True for a frame that needs no records of its own before it, which lets it be folded into a run.
// A width of 0 stands for no change of size.
bool IsPlain(const Replay::Frame& frame) {
    return frame.events.empty() && frame.screenWidth == 0;
}

// A saved file's name is a plain name: nothing that could point outside the data folder.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

std::string WriteReplay(const Replay& replay) {
    std::string out;
    out += std::string(kMagic) + "\n";
    out += "seed " + std::to_string(replay.seed) + "\n";
    out += "content " + Hex64(replay.contentFingerprint) + "\n";
    // Written only when set: the reader refuses values below 1 and keeps the default when the
    // record is absent.
    if (replay.level > 0) {
        out += "level " + std::to_string(replay.level) + "\n";
    }
    if (replay.advanceLevelEvery > 0) {
        out += "advance " + std::to_string(replay.advanceLevelEvery) + "\n";
    }
    if (replay.insets != std::array<float, 4>{}) {
        out += "insets";
        for (const float inset : replay.insets) {
            out += " " + FloatBits(inset);
        }
        out += "\n";
    }
    for (const Replay::SavedFile& file : replay.savedFiles) {
        out += "saved " + file.name + " " + HexBytes(file.bytes) + "\n";
    }
    for (std::size_t f = 0; f < replay.frames.size(); ++f) {
        const Replay::Frame& frame = replay.frames[f];
        if (frame.screenWidth > 0) {
            out += "screen " + std::to_string(frame.screenWidth) + " " + std::to_string(frame.screenHeight) +
                   "\n";
        }
        for (const InputEvent& event : frame.events) {
            WriteEvent(event, out);
        }
        // Frames of the same length with nothing before them (a fixed step between touches) go as
        // one run.
        std::size_t same = 1;
        // Only the later frames of a run must be plain. The first may have a screen size and
        // events, as their records are already written above and the reader gives them to the
        // run's first frame. Three equal frames with a touch before the first become one event
        // line and "frames ... 3"; a touch before the third instead gives a run of 2 and then a
        // new record.
        while (f + same < replay.frames.size() && IsPlain(replay.frames[f + same]) &&
               replay.frames[f + same].seconds == frame.seconds) {
            ++same;
        }
        // A single frame needs the "frame" form, because the reader takes "frames" only with a
        // count from 2.
        out += same == 1 ? "frame " + FloatBits(frame.seconds) + "\n"
                         : "frames " + FloatBits(frame.seconds) + " " + std::to_string(same) + "\n";
        // One less than the run, since the loop's own increment steps over the last frame.
        f += same - 1;
    }
    // Must come after the frames, as the reader checks the mark against the frames it has read so
    // far.
    if (replay.mark >= 0) {
        out += "mark " + std::to_string(replay.mark) + "\n";
    }
    out += "hash " + std::to_string(replay.frames.size()) + " " + Hex64(replay.stateHash) + "\n";
    // The hash is computed before anything is appended, so it covers every line up to and
    // including the hash record but not the check line itself.
    out += "check " + Hex64(Fnv1a(out)) + "\n";
    return out;
}

// Works in two passes: the checksum over the whole text, then the records one by one. `error` is
// set only when the result is none.
std::optional<Replay> ReadReplay(std::string_view text, std::string& error) {
    Replay replay;
    // The frame being built: screen and event records fill it, and a frame record moves it into
    // the replay.
    Replay::Frame next;
    std::size_t lineNumber = 0;
    bool hashSeen = false;
    // Reports whatever lineNumber holds at the time, so that must be set before each call.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    if (text.empty()) {
        lineNumber = 1;
        return fail("the file is empty");
    }
    if (text.substr(0, text.find('\n')) != kMagic) {
        lineNumber = 1;
        return fail("not a replay of this game (it begins with \"" + std::string(kMagic) + "\")");
    }
    // The check first, so that damage anywhere is said as damage rather than as the record it broke.
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    // The number of the last line, for the errors about the file's end: "a\nb" has one line break
    // and no final one, so its last line is 2.
    lineNumber = lines + (text.back() == '\n' ? 0 : 1);
    if (text.back() != '\n') {
        return fail("the file ends in the middle of a line: it is truncated");
    }
    // The search starts before the final line break and so finds the one that ends the line
    // before. With only a first line there is none: npos + 1 wraps to 0, the first line is taken
    // as the last, and the test for "check" refuses it.
    const std::size_t last = text.rfind('\n', text.size() - 2) + 1;
    const std::vector<std::string_view> checkWords = Words(text.substr(last, text.size() - 1 - last));
    if (checkWords[0] != "check") {
        return fail("the file ends before its check: it is truncated");
    }
    std::uint64_t check = 0;
    if (checkWords.size() != 2 || checkWords[1].size() != 16 || !ParseInteger(checkWords[1], check, 16)) {
        return fail("the check is not 16 hex digits");
    }
    if (check != Fnv1a(text.substr(0, last))) {
        return fail("the check does not match what comes before it: the file is damaged");
    }
    lineNumber = 1;
    std::size_t start = text.find('\n') + 1;
    // Stops at the check line, which has already been verified, so a "check" met inside the loop
    // is an extra one. Every line here ends in a line break before `last`, so the find below
    // succeeds.
    while (start < last) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        const std::vector<std::string_view> words = Words(line);
        const std::string_view key = words[0];
        if (key == "check") {
            return fail("the check is not the last line: the file is damaged");
        } else if (hashSeen) {
            return fail("nothing but the check may follow the hash");
        } else if (key == "seed") {
            if (words.size() != 2 || !ParseInteger(words[1], replay.seed)) {
                return fail("the seed is not a number");
            }
        } else if (key == "content") {
            if (words.size() != 2 || words[1].size() != 16 ||
                !ParseInteger(words[1], replay.contentFingerprint, 16)) {
                return fail("the content's fingerprint is not 16 hex digits");
            }
        } else if (key == "level" || key == "advance") {
            // Both records have the same form and differ only in the field they fill.
            int& value = key == "level" ? replay.level : replay.advanceLevelEvery;
            if (words.size() != 2 || !ParseInteger(words[1], value) || value < 1) {
                return fail("the " + std::string(key) + " is not a number from 1");
            }
        } else if (key == "insets") {
            bool read = words.size() == 5;
            // `read` in the loop's condition keeps a line with too few words from being indexed
            // past its end.
            for (std::size_t i = 0; read && i < 4; ++i) {
                read = ParseFloatBits(words[i + 1], replay.insets[i]) && replay.insets[i] >= 0.0f;
            }
            if (!read) {
                return fail("the insets are four floats' 8 hex digits, none negative");
            }
        } else if (key == "saved") {
            Replay::SavedFile file;
            if (words.size() != 3 || !IsPlainFileName(words[1]) || !ParseHexBytes(words[2], file.bytes)) {
                return fail("a saved file is a plain name and its bytes in hex");
            }
            file.name = words[1];
            replay.savedFiles.push_back(std::move(file));
        } else if (key == "screen") {
            // Stays in the pending frame until its frame record. The lower limit of 1 matters
            // because a width of 0 means that the size does not change.
            if (words.size() != 3 || !ParseInteger(words[1], next.screenWidth) ||
                !ParseInteger(words[2], next.screenHeight) || next.screenWidth < 1 || next.screenHeight < 1 ||
                next.screenWidth > 16384 || next.screenHeight > 16384) {
                return fail("the screen's size is two numbers from 1 to 16384");
            }
        } else if (key == "event") {
            InputEvent event;
            if (!ParseEvent(words, event)) {
                return fail("the event cannot be read");
            }
            // Compared before adding, so exactly kMaxEventsPerFrame events are accepted and the
            // next one is refused.
            if (next.events.size() == kMaxEventsPerFrame) {
                return fail("more than " + std::to_string(kMaxEventsPerFrame) + " events before one frame");
            }
            next.events.push_back(std::move(event));
        } else if (key == "frame" || key == "frames") {
            std::size_t count = 1;
            if (words.size() != (key == "frame" ? 2u : 3u) || !ParseFloatBits(words[1], next.seconds) ||
                next.seconds < 0.0f || (key == "frames" && (!ParseInteger(words[2], count) || count < 2))) {
                return fail(
                    "a frame's length is a float's 8 hex digits, not negative (and a run's count from 2)");
            }
            // Written as a subtraction so that a huge count cannot overflow a sum. The stored
            // frames do not exceed kMaxFrames, so the difference does not wrap.
            if (count > kMaxFrames - replay.frames.size()) {
                return fail("more than " + std::to_string(kMaxFrames) + " frames");
            }
            const float seconds = next.seconds;
            replay.frames.push_back(std::move(next));
            // The pushed frame is the first of the run and the resize adds the other count - 1,
            // with the same length and no input: a count of 120 adds 119, and a count of 1 adds
            // none.
            replay.frames.resize(replay.frames.size() + count - 1, Replay::Frame{seconds, 0, 0, {}});
            // Needed after the move, which leaves the plain numbers in place: without it the next
            // frame would repeat this one's screen size.
            next = {};
        } else if (key == "mark") {
            // A mark equal to the number of frames is allowed and stands for the end of the play.
            if (words.size() != 2 || !ParseInteger(words[1], replay.mark) || replay.mark < 0 ||
                static_cast<std::size_t>(replay.mark) > replay.frames.size()) {
                return fail("the mark is not a frame of the replay");
            }
        } else if (key == "hash") {
            std::size_t frames = 0;
            if (words.size() != 3 || !ParseInteger(words[1], frames) || words[2].size() != 16 ||
                !ParseInteger(words[2], replay.stateHash, 16)) {
                return fail("the hash is the number of frames and 16 hex digits");
            }
            // Besides a wrong count, this refuses events or a screen size left pending with no
            // frame after them, which would otherwise be lost silently.
            if (frames != replay.frames.size() || !next.events.empty() || next.screenWidth > 0) {
                return fail("the hash counts " + std::to_string(frames) + " frames, the file holds " +
                            std::to_string(replay.frames.size()) +
                            (next.events.empty() ? "" : " and events after them"));
            }
            hashSeen = true;
        } else {
            // The key is cut to 32 characters so that a long unreadable line does not fill the
            // message.
            return fail("unknown record '" + std::string(key.substr(0, 32)) + "'");
        }
        start = end + 1;
    }
    // The check can match and the hash still be absent, since the check only covers the lines that
    // are there.
    if (!hashSeen) {
        return fail("the file has no final hash");
    }
    return replay;
}
