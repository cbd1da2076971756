#pragma once

#include <string>
#include <string_view>

// The number format of a culture: what the formatter writes between the integer and the fraction
// and between groups of three digits. Separators are UTF-8 text, so a culture whose group
// separator is a no-break space works too.
//
// The current culture belongs to the current engine (with no engine, to the process): it is the
// invariant culture (point and comma) until someone sets another, and it is what `{0:N0}` and a plain `{0}`
// of a float use. Boxed::ToString always uses the invariant culture.
//
// Text order (CompareText): with no `collation` named, the built-in culture-aware order, the same
// on every machine (so tests can rely on it): letters compare without regard to case first
// ("apple" < "Banana"), then lower case before upper case ("a" < "A"); spaces and punctuation come
// before digits, digits before letters; characters beyond ASCII by code point after the ASCII
// letters. Only identical texts compare equal. With `collation` naming a locale the C++ library
// can load ("de_DE.UTF-8"), that locale's collation is used instead.
struct Culture {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string collation;  // a locale name, or empty for the built-in order

    static Culture Invariant() { return Culture{}; }
    // A culture that writes 1.234,5 (as German or Spanish number formats do).
    static Culture CommaDecimal() { return Culture{",", ".", {}}; }
    // The user's culture, from LC_ALL, LC_COLLATE or LANG in that order (the POSIX rule): the
    // locale's collation and number separators when the C++ library can load it; the invariant
    // culture for "C", "POSIX", an unset environment or a locale that is not installed.
    static Culture FromEnvironment();

    friend bool operator==(const Culture&, const Culture&) = default;
};

// The culture formatting uses now: the current engine's, or a process-wide one with no engine.
const Culture& CurrentCulture();
void SetCurrentCulture(Culture culture);

// The culture-aware order of two UTF-8 texts in the current culture: negative, zero or positive.
int CompareText(std::string_view a, std::string_view b);

// Sets the current culture until the scope ends, then puts the previous one back (for tests and
// tools that format in one culture for a while).
class CultureScope {
public:
    explicit CultureScope(Culture culture);
    ~CultureScope();
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

private:
    Culture _previous;
};
