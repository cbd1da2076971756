#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "tests/content/GameOnPhone.h"

namespace {

constexpr float kNear = 6.0f;       // characters this close to the player (world units) are kept in view
constexpr float kHeight = 2.0f;     // a character's feet to the top of its head
constexpr float kMarginPx = 0.04f;  // of the screen's smaller side, kept clear around what is framed

class LevelFramingTest : public ::testing::TestWithParam<PhoneScreen> {};

// On level one's camera, after the opening and after short walks from the start: the player and the
// characters near it are seen whole (feet and head) below the counters at the top, a margin inside
// the screen, and every corner of the screen still looks at the ground.
TEST_P(LevelFramingTest, ThePlayerAndTheCharactersNearItAreInViewAndTheGroundFillsTheScreen) {
    const PhoneScreen& phone = GetParam();
    GameOnPhone game(phone);
    PlayerDriver& driver = game.driver;
    const ScreenReader& screen = driver.screen();
    ASSERT_TRUE(game.ReachLevelOne());
    ASSERT_TRUE(game.PlayOpening());
    driver.Step(120);  // the camera comes back from the dialogue's shot

    GameObject* ground = screen.FindObject("World/Ground");
    ASSERT_NE(ground, nullptr);
    const glm::vec3 centre = ground->transform().position();
    const glm::vec3 half = ground->transform().lossyScale() * 5.0f;
    const glm::vec2 size = screen.ScreenSize();
    const float margin = kMarginPx * std::min(size.x, size.y);
    // The free part lies below the lowest of the counters at the top.
    float freeTop = size.y;
    for (const char* hud : {"Character Counter", "Coin Counter", "Shop Button", "Settings Button"}) {
        GameObject* object = screen.FindObject(hud);
        ASSERT_NE(object, nullptr) << hud;
        const auto rect = screen.ScreenRectOfUi(*object);
        ASSERT_TRUE(rect) << hud;
        freeTop = std::min(freeTop, rect->min.y);
    }

    const auto judge = [&](const std::string& when) {
        SCOPED_TRACE(when + " on " + phone.name);
        Camera* camera = screen.RenderingCamera();
        ASSERT_NE(camera, nullptr);
        const glm::vec3 player = screen.WorldPositionOf("World/Player").value_or(glm::vec3(1e9f));
        int framed = 0;
        for (const char* name : {"World/Player", "World/Baker", "World/Guard", "World/Fisher"}) {
            const auto at = screen.WorldPositionOf(name);
            ASSERT_TRUE(at) << name;
            if (glm::distance(*at, player) > kNear) {
                continue;
            }
            ++framed;
            for (const float up : {0.0f, kHeight}) {
                const glm::vec3 p = camera->WorldToScreenPoint(*at + glm::vec3(0.0f, up, 0.0f));
                EXPECT_TRUE(p.z > 0.0f && p.x > margin && p.x < size.x - margin && p.y > margin &&
                            p.y < freeTop - margin)
                    << name << " at height " << up << " is seen at (" << p.x << ", " << p.y
                    << ") px; the free part runs from x " << margin << " to " << size.x - margin << " and y "
                    << margin << " to " << freeTop - margin;
            }
        }
        EXPECT_GE(framed, 1);
        for (const glm::vec2 corner :
             {glm::vec2(0.0f), glm::vec2(size.x, 0.0f), glm::vec2(0.0f, size.y), size}) {
            const Ray ray = camera->ScreenPointToRay(corner);
            ASSERT_LT(ray.direction.y, 0.0f)
                << "the corner (" << corner.x << ", " << corner.y << ") sees the sky";
            const glm::vec3 hit = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
            EXPECT_LE(std::abs(hit.x - centre.x), half.x + 1e-3f)
                << "the corner (" << corner.x << ", " << corner.y << ") sees past the ground at x " << hit.x;
            EXPECT_LE(std::abs(hit.z - centre.z), half.z + 1e-3f)
                << "the corner (" << corner.x << ", " << corner.y << ") sees past the ground at z " << hit.z;
        }
    };
    judge("at the start");

    // A short walk up the screen, then one to the right, as a player looks around the start.
    const struct {
        const char* when;
        glm::vec2 drag;  // screen widths
    } walks[] = {{"after a walk up", {0.0f, 0.2f}}, {"after a walk to the right", {0.2f, 0.0f}}};
    for (const auto& walk : walks) {
        const glm::vec2 start = size * glm::vec2(0.5f, 0.3f);
        driver.Press(start);
        driver.Step();
        driver.MoveFinger(start + walk.drag * size.x);
        driver.Step(60);
        driver.Release();
        driver.Step(30);
        judge(walk.when);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, LevelFramingTest, ::testing::ValuesIn(PhoneScreens()), PhoneTestName);

}  // namespace
