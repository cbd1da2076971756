/*
 * Opens a panel over level one, drags a finger across the world beside it and checks that the
 * player stays put, then closes the panel and makes the identical drag again. The second drag is
 * the control: without it, a drag that steers nothing at all would pass the first check. The
 * fixture gives each panel a game of its own, so neither case depends on what the other left open.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/content/GameOnPhone.h"

namespace {

struct Panel {
    const char* name;
    const char* openButton;
    const char* closeButton;  // shown while the panel is open
};

void PrintTo(const Panel& panel, std::ostream* out) {
    *out << panel.name;
}

class PanelsTakeTheTouch : public ::testing::TestWithParam<Panel> {
protected:
    // A drag over the world beside the panels (above them, below the HUD), held for half a second;
    // how far the player walked.
    float DragBesideThePanel() {
        const glm::vec3 before = driver.screen().WorldPositionOf("Player").value_or(glm::vec3(0.0f));
        const glm::vec2 size = driver.screen().ScreenSize();
        const glm::vec2 start = size * glm::vec2(0.5f, 0.75f);
        driver.Press(start);
        // The finger slides out over ten frames instead of jumping: at frame 5 it is a tenth of
        // the screen's width from the start, at frame 10 a fifth, and there it rests until frame
        // 30.
        for (int frame = 1; frame <= 30; ++frame) {
            driver.MoveFinger(start + glm::vec2(size.x * 0.2f * std::min(1.0f, frame / 10.0f), 0.0f));
            driver.Step();
        }
        driver.Release();
        driver.Step();
        return glm::distance(before, driver.screen().WorldPositionOf("Player").value_or(glm::vec3(0.0f)));
    }

    GameOnPhone game;
    // Refers into `game`, so it has to stay declared after it: members are initialised in the
    // order they are declared.
    PlayerDriver& driver = game.driver;
};

TEST_P(PanelsTakeTheTouch, ADragBesideAnOpenPanelLeavesThePlayerWhereItStands) {
    const Panel& panel = GetParam();
    const ScreenReader& screen = driver.screen();
    ASSERT_TRUE(game.ReachLevelOne());
    ASSERT_TRUE(game.PlayOpening());

    ASSERT_TRUE(driver.Tap(panel.openButton));
    ASSERT_TRUE(
        driver.StepUntil([&] { return screen.IsShown(panel.closeButton); }, 120, "the panel to open"));
    EXPECT_LT(DragBesideThePanel(), 1e-3f) << "the world moved behind " << panel.name;

    ASSERT_TRUE(driver.Tap(panel.closeButton));
    ASSERT_TRUE(
        driver.StepUntil([&] { return !screen.IsShown(panel.closeButton); }, 120, "the panel to close"));
    EXPECT_GT(DragBesideThePanel(), 0.5f) << "the same drag walks the player once the panel is closed";
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelsTakeTheTouch,
                         ::testing::Values(Panel{"Settings", "Settings Button", "Settings/Close"},
                                           Panel{"Shop", "Shop Button", "Shop Panel/Close"}),
                         [](const ::testing::TestParamInfo<Panel>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
