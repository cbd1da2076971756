#include "engine/core/Culture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <locale>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"

namespace {

// Each engine has its own current culture, so a test that changes it cannot leak into the next.
Culture& CurrentCultureSlot() {
    if (Engine* engine = Engine::Current()) {
        return engine->Statics<Culture>();
    }
    static Culture processCulture;
    return processCulture;
}

// Primary rank of one byte of UTF-8 in the built-in order: punctuation and spaces, then digits,
// then letters (case folded); bytes of characters beyond ASCII after every ASCII letter.
int Primary(unsigned char c) {
    if (c >= 'A' && c <= 'Z') {
        c = static_cast<unsigned char>(c - 'A' + 'a');
    }
    if (c >= 'a' && c <= 'z') {
        return 0x300 + c;
    }
    if (c >= '0' && c <= '9') {
        return 0x200 + c;
    }
    if (c >= 0x80) {
        return 0x400 + c;  // UTF-8 lead and continuation bytes keep code point order
    }
    return 0x100 + c;
}

int Sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

int BuiltInOrder(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int order =
            Primary(static_cast<unsigned char>(a[i])) - Primary(static_cast<unsigned char>(b[i]));
        if (order != 0) {
            return Sign(order);
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    // Equal but for case: the first difference decides, lower case first.
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) {
            return std::islower(static_cast<unsigned char>(a[i])) != 0 ? -1 : 1;
        }
    }
    return 0;
}

const char* FirstSet(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (const char* value = std::getenv(name); value != nullptr && value[0] != '\0') {
            return value;
        }
    }
    return nullptr;
}

}  // namespace

Culture Culture::FromEnvironment() {
    const char* name = FirstSet({"LC_ALL", "LC_COLLATE", "LANG"});
    if (name == nullptr || std::string_view(name) == "C" || std::string_view(name) == "POSIX" ||
        std::string_view(name).substr(0, 2) == "C.") {
        return Invariant();
    }
    try {
        const std::locale locale(name);
        Culture culture;
        culture.collation = name;
        const auto& numbers = std::use_facet<std::numpunct<char>>(locale);
        culture.decimalSeparator = std::string(1, numbers.decimal_point());
        if (!numbers.grouping().empty() && numbers.thousands_sep() != '\0') {
            culture.groupSeparator = std::string(1, numbers.thousands_sep());
        }
        return culture;
    } catch (const std::runtime_error&) {
        return Invariant();  // not installed here
    }
}

int CompareText(std::string_view a, std::string_view b) {
    const Culture& culture = CurrentCulture();
    if (!culture.collation.empty()) {
        try {
            const std::locale locale(culture.collation);
            const auto& collate = std::use_facet<std::collate<char>>(locale);
            return Sign(collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()));
        } catch (const std::runtime_error&) {
            // The named locale went away: the built-in order stands in.
        }
    }
    return BuiltInOrder(a, b);
}

const Culture& CurrentCulture() {
    return CurrentCultureSlot();
}

void SetCurrentCulture(Culture culture) {
    CurrentCultureSlot() = std::move(culture);
}

CultureScope::CultureScope(Culture culture) : _previous(CurrentCulture()) {
    SetCurrentCulture(std::move(culture));
}

CultureScope::~CultureScope() {
    SetCurrentCulture(std::move(_previous));
}
