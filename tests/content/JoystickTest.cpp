#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/content/GameOnPhone.h"

namespace {

// While the player walks, the joystick is drawn under the finger: its base where the touch began,
// its knob at the finger, never farther from the base than the drag that gives full speed (a fifth
// of the screen's width); nothing is drawn once the finger lifts.
TEST(Joystick, IsDrawnUnderTheFingerWithTheKnobHeldWithinItsRadius) {
    GameOnPhone game;
    PlayerDriver& driver = game.driver;
    const ScreenReader& screen = driver.screen();
    ASSERT_TRUE(game.ReachLevelOne());
    ASSERT_TRUE(game.PlayOpening());
    EXPECT_FALSE(screen.IsShown("Joystick/Base"));

    const glm::vec2 size = screen.ScreenSize();
    const float radius = 0.2f * size.x;
    const glm::vec2 origin = size * glm::vec2(0.4f, 0.3f);
    const struct {
        const char* what;
        glm::vec2 finger;  // from the origin
        glm::vec2 knob;    // expected, from the origin
    } rows[] = {
        {"at the origin", {0.0f, 0.0f}, {0.0f, 0.0f}},
        {"inside the radius", {0.1f * size.x, 0.05f * size.x}, {0.1f * size.x, 0.05f * size.x}},
        {"past the radius to the right", {0.5f * size.x, 0.0f}, {radius, 0.0f}},
        {"past the radius up and left", {-0.3f * size.x, 0.4f * size.x}, glm::vec2(-0.6f, 0.8f) * radius},
    };
    driver.Press(origin);
    driver.Step();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        driver.MoveFinger(origin + row.finger);
        driver.Step();
        const auto base = screen.ScreenPointOfUiObject("Joystick/Base");
        const auto knob = screen.ScreenPointOfUiObject("Joystick/Knob");
        ASSERT_TRUE(base && knob);
        EXPECT_LT(glm::distance(*base, origin), 0.5f);
        EXPECT_LT(glm::distance(*knob, origin + row.knob), 0.5f) << "knob at " << knob->x << ", " << knob->y;
    }
    // The lift arrives with the next frame's input; the frame after it draws no joystick.
    driver.Release();
    driver.Step(2);
    EXPECT_FALSE(screen.IsShown("Joystick/Base"));
    EXPECT_FALSE(screen.IsShown("Joystick/Knob"));
}

}  // namespace
