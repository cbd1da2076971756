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

float Hue(glm::vec3 c) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    if (mx - mn < 1e-3f) {
        return -1.0f;
    }
    float h = mx == c.r   ? std::fmod((c.g - c.b) / (mx - mn), 6.0f)
              : mx == c.g ? (c.b - c.r) / (mx - mn) + 2.0f
                          : (c.r - c.g) / (mx - mn) + 4.0f;
    return std::fmod(h * 60.0f + 360.0f, 360.0f);
}

float HueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360.0f - d);
}

// Level 1 as the game starts it: the player and every character on the screen are drawn in their
// own colours where the camera shows them.
class LevelTest : public ContentWindowTest {
protected:
    void StartLevelOne() {
        LoadScene("Boot");
        for (int i = 0; i < 300 && !(engine.FindScene("Level1") && engine.FindScene("Level1")->isActivated());
             ++i) {
            engine.Step(TestEngine::kStep);
        }
        ASSERT_NE(engine.FindScene("Level1"), nullptr);
    }
    static void PushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }
};

TEST_F(LevelTest, ThePlayerAndTheCharactersAreDrawnWhereTheCameraShowsThem) {
    LoadScene("Boot");
    ScreenReader screen(engine);
    for (int i = 0; i < 300 && !(engine.FindScene("Level1") && engine.FindScene("Level1")->isActivated());
         ++i) {
        engine.Step(TestEngine::kStep);
    }
    ASSERT_NE(engine.FindScene("Level1"), nullptr);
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
        const float expected = Hue({c.r, c.g, c.b});
        const glm::vec3 seen = Around({p.x, p.y});
        const float saturation =
            (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b})) / std::max({c.r, c.g, c.b, 1e-3f});
        if (saturation > 0.25f) {
            EXPECT_LT(HueDistance(Hue(seen), expected), 25.0f) << seen.r << " " << seen.g << " " << seen.b;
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
    StartLevelOne();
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
    EXPECT_LT(HueDistance(Hue(Around({p.x, p.y})), Hue({c.r, c.g, c.b})), 25.0f);
}

}  // namespace
