#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "tests/content/GameOnPhone.h"

namespace {

// However long the player is steered toward an edge, it stops against the edge of its playfield
// (the box its ConstrainInBounds holds it in) and never leaves it, and the playfield lies on the
// ground, a step inside its edge (the ground is a plane of ten units scaled by its object).
TEST(LevelBounds, ThePlayerCannotWalkOffTheGround) {
    GameOnPhone game;
    PlayerDriver& driver = game.driver;
    const ScreenReader& screen = driver.screen();
    ASSERT_TRUE(game.ReachLevelOne());
    ASSERT_TRUE(game.PlayOpening());
    GameObject* ground = screen.FindObject("World/Ground");
    ASSERT_NE(ground, nullptr);
    const glm::vec3 centre = ground->transform().position();
    const glm::vec3 half = ground->transform().lossyScale() * 5.0f;
    const float step = 0.5f;  // the margin the player keeps from the edge
    const Bounds* playfield = PlayerPlayfield(screen);
    ASSERT_NE(playfield, nullptr);
    const glm::vec3 low = playfield->min();
    const glm::vec3 high = playfield->max();
    EXPECT_LE(std::abs(low.x - centre.x), half.x - step);
    EXPECT_LE(std::abs(high.x - centre.x), half.x - step);
    EXPECT_LE(std::abs(low.z - centre.z), half.z - step);
    EXPECT_LE(std::abs(high.z - centre.z), half.z - step);

    const glm::vec2 size = screen.ScreenSize();
    const glm::vec2 start = size * glm::vec2(0.5f, 0.3f);
    const struct {
        const char* way;
        glm::vec2 drag;  // screen widths
        int x;           // the edge the walk ends against along x and along z: -1 low, 1 high, 0 neither
        int z;
    } rows[] = {{"left", {-0.2f, 0.0f}, -1, 0},
                {"up", {0.0f, 0.2f}, -1, 1},
                {"right", {0.2f, 0.0f}, 1, 1},
                {"down", {0.0f, -0.2f}, 1, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.way);
        driver.Press(start);
        driver.Step();
        driver.MoveFinger(start + row.drag * size.x);
        driver.Step(8 * 60);  // at full speed, farther than the ground is wide
        driver.Release();
        driver.Step(2);
        const glm::vec3 at = screen.WorldPositionOf("Player").value_or(glm::vec3(1e9f));
        EXPECT_LE(std::abs(at.x - centre.x), half.x - step) << "x " << at.x;
        EXPECT_LE(std::abs(at.z - centre.z), half.z - step) << "z " << at.z;
        for (const auto& [side, position, min, max] :
             {std::tuple{row.x, at.x, low.x, high.x}, std::tuple{row.z, at.z, low.z, high.z}}) {
            EXPECT_GE(position, min - 1e-3f);
            EXPECT_LE(position, max + 1e-3f);
            if (side != 0) {
                EXPECT_NEAR(position, side < 0 ? min : max, 0.05f) << "the walk stops against the edge";
            }
        }
    }
}

}  // namespace
