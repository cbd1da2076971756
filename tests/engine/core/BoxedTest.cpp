/*
 * Runs tables of boxed values through equality, ordering, kind queries, text output and typed
 * access. Values of different kinds are never equal in these tables and have no order, and no
 * conversion takes place between them. Each row is traced by its name or text, so a failure points
 * at the case and not only at the shared loop.
 */
#include "engine/core/Boxed.h"

#include <limits>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One pair with its expected results. An empty order means that the two cannot be ordered, which
// is not the same as 0, meaning equal in order.
struct PairCase {
    const char* name;
    Boxed a;
    Boxed b;
    bool equal;
    std::optional<int> order;  // Compare(a, b)
};

// Equality is "same kind, same value"; order exists only between two values of one orderable kind.
TEST(Boxed, ComparesBySameKindAndValue) {
    // NaN equals itself and sorts below negative infinity, unlike the built-in float operators, so
    // floats have a total order. Strings compare by unsigned bytes: 0xC3 must rank above 'z',
    // 0x7A, which signed chars would reverse. Vectors compare exactly, without tolerance, and a
    // four-part vector is no colour even though both hold four floats. An object id needs both
    // slot and generation to match, and an empty id counts as no value.
    static const PairCase cases[] = {
        {"int equal", 3, 3, true, 0},
        {"int less", 2, 5, false, -1},
        {"int greater", 5, 2, false, 1},
        {"int extremes", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
         false, -1},
        {"float equal", 0.5f, 0.5f, true, 0},
        {"float less", -1.5f, 0.5f, false, -1},
        {"zero and negative zero", 0.0f, -0.0f, true, 0},
        {"NaN equals NaN", kNaN, kNaN, true, 0},
        {"NaN below every number", kNaN, -std::numeric_limits<float>::infinity(), false, -1},
        {"number above NaN", 1.0f, kNaN, false, 1},
        {"false before true", false, true, false, -1},
        {"true equal", true, true, true, 0},
        {"string equal", "abc", "abc", true, 0},
        {"string ordinal", "B", "a", false, -1},
        {"string prefix first", "ab", "abc", false, -1},
        {"string by code point", "\xC3\xA9", "z", false, 1},
        {"int and float differ", 1, 1.0f, false, std::nullopt},
        {"int and string differ", 1, "1", false, std::nullopt},
        {"bool and int differ", true, 1, false, std::nullopt},
        {"none equals none", Boxed(), Boxed(), true, std::nullopt},
        {"none and a value differ", Boxed(), 0, false, std::nullopt},
        {"none and empty string differ", Boxed(), "", false, std::nullopt},
        {"vectors equal exactly", glm::vec3(1, 2, 3), glm::vec3(1, 2, 3), true, std::nullopt},
        {"vectors differ", glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.0001f), false, std::nullopt},
        {"vectors with NaN", glm::vec2(kNaN, 1), glm::vec2(kNaN, 1), true, std::nullopt},
        {"vec2 and vec3 differ", glm::vec2(0), glm::vec3(0), false, std::nullopt},
        {"vec4 and colour differ", glm::vec4(1), Color::kWhite, false, std::nullopt},
        {"colours equal", Color{0.1f, 0.2f, 0.3f, 1}, Color{0.1f, 0.2f, 0.3f, 1}, true, std::nullopt},
        {"colours differ in alpha", Color::kClear, Color{0, 0, 0, 0.001f}, false, std::nullopt},
        {"same object", ObjectId{4, 2}, ObjectId{4, 2}, true, std::nullopt},
        {"same slot, other generation", ObjectId{4, 2}, ObjectId{4, 3}, false, std::nullopt},
        {"none object is none", ObjectId{}, Boxed(), true, std::nullopt},
    };
    for (const PairCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.a == row.b, row.equal);
        // Equality must not depend on which side a value stands.
        EXPECT_EQ(row.b == row.a, row.equal);
        EXPECT_EQ(Compare(row.a, row.b), row.order);
        // Only a pair with an order can be tested for reversal: swapping 2 and 5 turns -1 into 1,
        // while 0 stays 0.
        if (row.order) {
            EXPECT_EQ(Compare(row.b, row.a), -*row.order);
        }
    }
}

// Each kind appears once, with its name and whether it can be ordered. The text literal also
// guards against a trap: a char pointer converts to bool by itself, so the box must choose String
// for it.
TEST(Boxed, ReportsKindAndOrderability) {
    struct KindCase {
        Boxed value;
        Boxed::Kind kind;
        std::string_view name;
        bool orderable;
    };
    static const KindCase cases[] = {
        {Boxed(), Boxed::Kind::None, "None", false},
        {true, Boxed::Kind::Boolean, "Boolean", true},
        {1, Boxed::Kind::Int32, "Int32", true},
        {1.0f, Boxed::Kind::Single, "Single", true},
        {"s", Boxed::Kind::String, "String", true},
        {glm::vec2(0), Boxed::Kind::Vector2, "Vector2", false},
        {glm::vec3(0), Boxed::Kind::Vector3, "Vector3", false},
        {glm::vec4(0), Boxed::Kind::Vector4, "Vector4", false},
        {Color::kRed, Boxed::Kind::Color, "Color", false},
        {ObjectId{1, 1}, Boxed::Kind::Object, "Object", false},
    };
    for (const auto& [value, kind, name, orderable] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(value.GetKind(), kind);
        EXPECT_EQ(KindName(kind), name);
        EXPECT_EQ(value.IsOrderable(), orderable);
    }
}

// Plain floats use as few digits as they need, so 3.0 becomes "3", and large ones take an
// exponent. Vector parts have two fixed decimals and colour parts three. An empty box gives empty
// text, the same as an empty string would, so text alone cannot tell the two apart.
TEST(Boxed, WritesEachKindAsInvariantText) {
    struct TextCase {
        Boxed value;
        std::string_view text;
    };
    static const TextCase cases[] = {
        {Boxed(), ""},
        {true, "True"},
        {false, "False"},
        {-42, "-42"},
        {0.5f, "0.5"},
        {3.0f, "3"},
        {1e10f, "1E+10"},
        {0.1f, "0.1"},
        {"text", "text"},
        {glm::vec2(1, -0.5f), "(1.00, -0.50)"},
        {glm::vec4(1, 2, 3, 4), "(1.00, 2.00, 3.00, 4.00)"},
        {Color{1, 0.5f, 0, 1}, "RGBA(1.000, 0.500, 0.000, 1.000)"},
        {ObjectId{7, 3}, "Object(7:3)"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(value.ToString(), text);
    }
}

TEST(Boxed, TryGetReturnsTheValueOnlyForItsKind) {
    const Boxed value(7);
    // The assertion ends the test on null, before the next line dereferences the pointer.
    ASSERT_NE(value.TryGet<std::int32_t>(), nullptr);
    EXPECT_EQ(*value.TryGet<std::int32_t>(), 7);
    // Asking for another kind gives null, even where the number 7 could be converted to a float.
    EXPECT_EQ(value.TryGet<float>(), nullptr);
}

}  // namespace
