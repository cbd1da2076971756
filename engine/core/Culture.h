#pragma once

#include <string>

// The number format of a culture: what the formatter writes between the integer and the fraction
// and between groups of three digits. Separators are UTF-8 text, so a culture whose group
// separator is a no-break space works too.
//
// The current culture belongs to the current engine (with no engine, to the process): it is the
// invariant culture (point and comma) until someone sets another, and it is what `{0:N0}` and a plain `{0}`
// of a float use. Boxed::ToString always uses the invariant culture.
struct Culture {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";

    static Culture Invariant() { return Culture{}; }
    // A culture that writes 1.234,5 (as German or Spanish number formats do).
    static Culture CommaDecimal() { return Culture{",", "."}; }

    friend bool operator==(const Culture&, const Culture&) = default;
};

// The culture formatting uses now: the current engine's, or a process-wide one with no engine.
const Culture& CurrentCulture();
void SetCurrentCulture(Culture culture);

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
