#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/content/GameOnPhone.h"
#include "tests/content/ScreenTour.h"

namespace {

class LayoutAuditTest : public ::testing::TestWithParam<PhoneScreen> {};

// Every screen a player meets holds the layout rules on every phone: reachable, large enough and
// separate tap targets inside the safe area, texts that fit their boxes with nothing drawn over
// them, and readable colours. A failure lists each broken row with its element and numbers.
TEST_P(LayoutAuditTest, EveryScreenHoldsTheLayoutRules) {
    const std::vector<LayoutAudit::Row> rows = TourEveryScreen(GetParam());
    const std::vector<LayoutAudit::Row> failures = LayoutAudit::Failures(rows);
    // PACTUM_LAYOUT_TABLE=1 prints every row checked, passing or not.
    if (std::getenv("PACTUM_LAYOUT_TABLE") != nullptr) {
        std::cout << LayoutAudit::Format(rows);
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << rows.size() << " rows fail:\n"
                                  << LayoutAudit::Format(failures);

    // The tour saw what it went to see: each screen's own elements were checked.
    const struct {
        const char* screen;
        const char* element;  // the end of the element's path
        const char* rule;
    } expected[] = {
        {"three-answer choice", "Options/Option 3", "touch size"},
        {"three-answer choice", "Options/Option 3/Label", "text fits"},
        {"level", "Shop Button", "touch size"},
        {"level", "Character Counter/Count", "contrast"},
        {"Settings", "Settings/Close", "touch size"},
        {"Settings", "Settings/Haptics", "no overlap"},
        {"Shop", "Golden/Buy", "touch size"},
        {"contract", "Contract Terms", "text fits"},
        {"completion screen", "Banner/Title", "text in element"},
        {"bonus level", "Bonus Button", "inside safe area"},
    };
    for (const auto& e : expected) {
        const std::string suffix = e.element;
        EXPECT_TRUE(std::any_of(
            rows.begin(), rows.end(),
            [&](const LayoutAudit::Row& row) {
                return row.screen == e.screen && row.rule == e.rule && row.element.size() >= suffix.size() &&
                       row.element.compare(row.element.size() - suffix.size(), suffix.size(), suffix) == 0;
            }))
            << "no '" << e.rule << "' row for " << e.element << " on " << e.screen;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, LayoutAuditTest, ::testing::ValuesIn(PhoneScreens()), PhoneTestName);

}  // namespace
