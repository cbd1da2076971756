#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

#include "driver/ScreenReader.h"
#include "tests/window/ContentLook.h"

namespace {

// Level 1 as the game starts it: the player and every character on the screen are drawn in their
// own colours where the camera shows them.
class LevelTest : public ContentWindowTest {
protected:
    void StartLevelOne() {
        StartGame();
        for (int i = 0; i < 300 && !(engine.FindScene("Level1") && engine.FindScene("Level1")->isActivated());
             ++i) {
            engine.Step(TestEngine::kStep);
        }
        ASSERT_NE(engine.FindScene("Level1"), nullptr);
    }
};

TEST_F(LevelTest, ThePlayerAndTheCharactersAreDrawnWhereTheCameraShowsThem) {
    ASSERT_NO_FATAL_FAILURE(StartLevelOne());
    ScreenReader screen(engine);
    Render(60);
    SavePicture("level1");
    int checked = 0;
    for (const char* name : {"Player", "Baker", "Guard", "Fisher"}) {
        SCOPED_TRACE(name);
        GameObject* object = screen.FindObject(name);
        if (object == nullptr) {
            continue;
        }
        // The first coloured mesh of the object, seen where the camera puts it.
        const MeshRenderer* mesh = object->GetComponentInChildren<MeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        const glm::vec3 world = mesh->transform().position();
        const glm::vec3 p = screen.RenderingCamera()->WorldToScreenPoint(world);
        if (p.z <= 0 || p.x < 10 || p.y < 10 || p.x > static_cast<float>(width) - 10 ||
            p.y > static_cast<float>(height) - 10) {
            continue;  // off the screen
        }
        const Color c = mesh->color();
        const float expected = Hue({c.r, c.g, c.b}, 1e-3f);
        const glm::vec3 seen = Around({p.x, p.y});
        const float saturation =
            (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b})) / std::max({c.r, c.g, c.b, 1e-3f});
        if (saturation > 0.25f) {
            EXPECT_LT(HueDistance(Hue(seen, 1e-3f), expected), 25.0f)
                << seen.r << " " << seen.g << " " << seen.b;
        } else {
            // A grey or white mesh shows grey under the light.
            EXPECT_LT(std::max({seen.r, seen.g, seen.b}) - std::min({seen.r, seen.g, seen.b}), 45.0f)
                << seen.r << " " << seen.g << " " << seen.b;
        }
        ++checked;
    }
    EXPECT_GE(checked, 2);
}

}  // namespace

namespace {

// The mouse in the window walks the player of the real level: the joystick is the finger.
TEST_F(LevelTest, AMouseDragInTheWindowWalksThePlayerOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(StartLevelOne());
    ScreenReader screen(engine);
    Render(30);
    const glm::vec3 start = screen.WorldPositionOf("Player").value_or(glm::vec3(0));
    // Press in the lower middle of the window and drag to the right, then hold.
    PushMouse(SDL_MOUSEBUTTONDOWN, 225, 600);
    Render();
    for (int i = 1; i <= 8; ++i) {
        PushMouse(SDL_MOUSEMOTION, 225 + 10 * i, 600);
        Render();
    }
    Render(40);
    PushMouse(SDL_MOUSEBUTTONUP, 305, 600);
    Render(2);
    const glm::vec3 end = screen.WorldPositionOf("Player").value_or(glm::vec3(0));
    EXPECT_GT(glm::length(end - start), 1.0f) << "the player did not walk";
    // Drawn where it now is: the body's colour at its projection.
    const MeshRenderer* body = screen.FindObject("Player")->GetComponentInChildren<MeshRenderer>();
    const glm::vec3 p = screen.RenderingCamera()->WorldToScreenPoint(body->transform().position());
    const Color c = body->color();
    EXPECT_LT(HueDistance(Hue(Around({p.x, p.y}), 1e-3f), Hue({c.r, c.g, c.b}, 1e-3f)), 25.0f);
}

}  // namespace
