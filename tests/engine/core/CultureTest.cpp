#include "engine/core/Culture.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

// The built-in order, which tests and machines without installed locales share.
TEST(Culture, TheBuiltInOrderIsCultureAwareNotByteOrder) {
    CultureScope fixed(Culture::Invariant());
    const struct {
        const char* a;
        const char* b;
        int order;
    } rows[] = {
        {"apple", "Banana", -1},                  // byte order says the opposite
        {"Apple", "banana", -1}, {"a", "A", -1},  // equal but for case: lower case first
        {"Abc", "abc", 1},       {"abc", "abc", 0},
        {"app", "apple", -1},    {"a b", "ab", -1},                // spaces and punctuation before letters
        {"9", "a", -1},                                            // digits before letters
        {"-", "0", -1},          {"\xC3\xA9t\xC3\xA9", "zoo", 1},  // beyond ASCII: after the ASCII letters
        {"", "a", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
        EXPECT_EQ(CompareText(row.a, row.b), row.order);
        EXPECT_EQ(CompareText(row.b, row.a), -row.order);
    }
}

// The user's culture comes from the environment by the POSIX precedence; what cannot be loaded
// here (C, POSIX, unset, a locale that is not installed) is the invariant culture.
TEST(Culture, FromTheEnvironmentFallsBackToTheInvariantCulture) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    Saved saved[] = {{"LC_ALL", {}}, {"LC_COLLATE", {}}, {"LANG", {}}};
    for (Saved& variable : saved) {
        if (const char* value = std::getenv(variable.name)) {
            variable.value = value;
        }
        ::unsetenv(variable.name);
    }
    EXPECT_EQ(Culture::FromEnvironment(), Culture::Invariant());
    ::setenv("LANG", "C.UTF-8", 1);
    EXPECT_EQ(Culture::FromEnvironment(), Culture::Invariant());
    ::setenv("LC_COLLATE", "xx_NOWHERE.UTF-8", 1);  // wins over LANG, and is not installed
    EXPECT_EQ(Culture::FromEnvironment(), Culture::Invariant());
    for (const Saved& variable : saved) {
        ::unsetenv(variable.name);
        if (variable.value) {
            ::setenv(variable.name, variable.value->c_str(), 1);
        }
    }
}

}  // namespace
