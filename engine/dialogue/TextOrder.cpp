#include "engine/dialogue/TextOrder.h"

#include <cstddef>
#include <cstdint>

namespace Yarn {

namespace {

// The base letter and accent of each character U+00C0..U+017F, two characters per code point:
// the base letter in the character's own case ('*' for a sign that is not a letter, '2' for a
// letter written as two, '3' for thorn, which sorts after z), then its accent ('.' for none).
constexpr std::string_view kLatin =
    "AgAaAcAtAdAr2.CeEgEaEcEdIgIaIcId"   // U+00C0
    "DsNtOgOaOcOtOd*.OsUgUaUcUdYa3.2."   // U+00D0
    "agaaacatadar2.ceegeaecedigiaicid"   // U+00E0
    "dsntogoaocotod*.osuguaucudya3.yd"   // U+00F0
    "AmamAbabAoaoCacaCcccCpcpCvcvDvdv"   // U+0100
    "DsdsEmemEbebEpepEoeoEvevGcgcGbgb"   // U+0110
    "GpgpGegeHchcHshsItitImimIbibIoio"   // U+0120
    "Ipis2.2.JcjcKekeksLalaLeleLvlvLl"   // U+0130
    "llLslsNanaNeneNvnvnlNsnsOmomObob"   // U+0140
    "Ouou2.2.RaraRereRvrvSasaScscSese"   // U+0150
    "SvsvTeteTvtvTstsUtutUmumUbubUrur"   // U+0160
    "UuuuUouoWcwcYcycYdZazaZpzpZvzvss";  // U+0170
static_assert(kLatin.size() == 2 * (0x180 - 0xC0));

// Accents in their sorting order: acute, grave, breve, circumflex, caron, ring, diaeresis, double
// acute, tilde, dot, stroke, cedilla, ogonek, macron, middle dot.
constexpr std::string_view kAccents = ".agbcvrdutpseoml";

// Primary weights: signs and spaces, then digits, then letters, then every other script.
constexpr std::uint32_t kDigits = 0x100;
constexpr std::uint32_t kLetters = 0x200;
constexpr std::uint32_t kThorn = kLetters + 26;
constexpr std::uint32_t kOtherScripts = 0x1000;
constexpr std::uint32_t kInvalid = 0x200000;

struct Weights {
    std::uint32_t primary[2] = {0, 0};
    int count = 1;  // 2 for a letter written as two (æ, ß, œ, ĳ)
    std::uint8_t accent = 0;
    std::uint8_t upper = 0;
};

Weights Letter(char base, std::uint8_t accent) {
    Weights w;
    bool upper = base >= 'A' && base <= 'Z';
    w.primary[0] = kLetters + static_cast<std::uint32_t>((upper ? base - 'A' : base - 'a'));
    w.accent = accent;
    w.upper = upper ? 1 : 0;
    return w;
}

Weights TwoLetters(char32_t c) {
    const char* pair = c == 0xC6    ? "AE"
                       : c == 0xE6  ? "ae"
                       : c == 0xDF  ? "ss"
                       : c == 0x152 ? "OE"
                       : c == 0x153 ? "oe"
                       : c == 0x132 ? "IJ"
                                    : "ij";
    Weights w = Letter(pair[0], 0);
    w.primary[1] = Letter(pair[1], 0).primary[0];
    w.count = 2;
    return w;
}

Weights WeightsOf(char32_t c) {
    Weights w;
    if (c < 0x80) {
        if (c >= '0' && c <= '9') {
            w.primary[0] = kDigits + static_cast<std::uint32_t>(c - '0');
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            return Letter(static_cast<char>(c), 0);
        } else {
            w.primary[0] = static_cast<std::uint32_t>(c);
        }
        return w;
    }
    if (c < 0xC0) {
        w.primary[0] = static_cast<std::uint32_t>(c);  // Latin-1 signs: ¡ ¿ « » © and the like
        return w;
    }
    if (c < 0x180) {
        std::size_t at = 2 * static_cast<std::size_t>(c - 0xC0);
        char base = kLatin[at];
        auto accent = static_cast<std::uint8_t>(kAccents.find(kLatin[at + 1]));
        if (base == '*') {
            w.primary[0] = static_cast<std::uint32_t>(c - 0x40);  // × and ÷ among the signs
            return w;
        }
        if (base == '2') {
            return TwoLetters(c);
        }
        if (base == '3') {
            w.primary[0] = kThorn;
            w.upper = c == 0xDE ? 1 : 0;
            return w;
        }
        return Letter(base, accent);
    }
    // Greek and Cyrillic capitals compare as their small letters.
    char32_t folded = c;
    if ((c >= 0x391 && c <= 0x3A9) || (c >= 0x410 && c <= 0x42F)) {
        folded = c + 0x20;
    } else if (c >= 0x400 && c <= 0x40F) {
        folded = c + 0x50;
    }
    w.primary[0] = kOtherScripts + static_cast<std::uint32_t>(folded);
    w.upper = folded != c ? 1 : 0;
    return w;
}

// Reads one character; a byte that does not start a valid UTF-8 sequence stands for itself.
Weights NextWeights(std::string_view text, std::size_t& pos) {
    auto byte = [&text](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    unsigned char lead = byte(pos);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    bool valid = length > 0 && pos + static_cast<std::size_t>(length) <= text.size();
    char32_t c = length == 1 ? lead : (lead & (0x7F >> length));
    for (int i = 1; valid && i < length; ++i) {
        unsigned char next = byte(pos + static_cast<std::size_t>(i));
        valid = (next & 0xC0) == 0x80;
        c = (c << 6) | (next & 0x3F);
    }
    if (!valid) {
        Weights w;
        w.primary[0] = kInvalid + lead;
        ++pos;
        return w;
    }
    pos += static_cast<std::size_t>(length);
    return WeightsOf(c);
}

enum class Level { Letters, Accents, Case };

// The weights of every character of a text at one level, one after another.
class WeightReader {
public:
    WeightReader(std::string_view text, Level level) : _text(text), _level(level) {}

    bool Next(std::uint32_t& weight) {
        if (_unit >= _current.count) {
            if (_pos >= _text.size()) {
                return false;
            }
            _current = NextWeights(_text, _pos);
            _unit = 0;
        }
        weight = _level == Level::Letters   ? _current.primary[_unit]
                 : _level == Level::Accents ? _current.accent
                                            : _current.upper;
        ++_unit;
        return true;
    }

private:
    std::string_view _text;
    Level _level;
    std::size_t _pos = 0;
    Weights _current;
    int _unit = 1;
};

int CompareAt(std::string_view a, std::string_view b, Level level) {
    WeightReader left(a, level);
    WeightReader right(b, level);
    while (true) {
        std::uint32_t l = 0;
        std::uint32_t r = 0;
        bool hasLeft = left.Next(l);
        bool hasRight = right.Next(r);
        if (!hasLeft || !hasRight) {
            return hasLeft == hasRight ? 0 : (hasLeft ? 1 : -1);
        }
        if (l != r) {
            return l < r ? -1 : 1;
        }
    }
}

}  // namespace

int CompareTexts(std::string_view a, std::string_view b) {
    for (Level level : {Level::Letters, Level::Accents, Level::Case}) {
        if (int order = CompareAt(a, b, level); order != 0) {
            return order;
        }
    }
    int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

}  // namespace Yarn
