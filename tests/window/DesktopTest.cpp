/*
 * Drives the desktop front end with SDL events and checks what the game makes of them: touches, a
 * walking player, a saved screenshot, a pause and a remembered window size. Most tests queue
 * events and then call Render or PumpEvents, because a queued event has no effect until the window
 * takes it. Focus events go straight to HandleEvent instead. Window coordinates count y downwards
 * from the top, while the game's touches and screen points count it upwards, so expected values
 * are flipped.
 */
#include <filesystem>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"

#include "game/world/CustomInputModule.h"
#include "game/world/PlayerMovement.h"

#include "app/desktop/SdlFrontEnd.h"
#include "tests/window/WindowFixture.h"

namespace {

class DesktopTest : public WindowTest {
protected:
    // Queues a finger event marked with SDL_MOUSE_TOUCHID, the id SDL gives to touches it makes
    // from the mouse. x and y are fractions of the window, from 0 to 1, not pixels.
    void PushEmulatedFinger(Uint32 type, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = SDL_MOUSE_TOUCHID;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }
};

TEST_F(DesktopTest, TheMouseIsOneFingerInTheGamesPixelsAndNothingArrivesTwice) {
    // A square window: the game is the 450 x 800 strip in its middle.
    SDL_SetWindowSize(window->window(), 800, 800);
    // The resize has to be taken in before the viewport is read. The strip then starts at (800 -
    // 450) / 2 = 175, which is why the mouse positions below are written as 175 plus a game x.
    window->PumpEvents();
    ASSERT_EQ(window->viewport().x, 175);
    ASSERT_EQ(Screen::width(), 450);
    ASSERT_EQ(Screen::height(), 800);

    PushMouse(SDL_MOUSEBUTTONDOWN, 175 + 100, 200);
    // What SDL's emulation would add for the same press: ignored.
    PushEmulatedFinger(SDL_FINGERDOWN, 0.34f, 0.25f);
    // This duplicate lies at another place than the real press, so if it were taken, the touch
    // count or the position checked below would differ.
    PushMouse(SDL_MOUSEBUTTONDOWN, 175 + 300, 300, SDL_TOUCH_MOUSEID);
    Render();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Window (275, 200) becomes game (275 - 175, 800 - 200) = (100, 600).
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 600));
    EXPECT_FALSE(Input::GetMouseButton(0));

    PushMouse(SDL_MOUSEMOTION, 175 + 120, 150);
    Render();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(120, 650));

    PushMouse(SDL_MOUSEBUTTONUP, 175 + 120, 150);
    Render();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch is reported for one frame only; the next frame has to drop it.
    Render();
    EXPECT_EQ(Input::touchCount(), 0);
    // Moving without a button held is no finger.
    PushMouse(SDL_MOUSEMOTION, 175 + 200, 400);
    Render();
    EXPECT_EQ(Input::touchCount(), 0);

    // A real touch screen's finger (normalised window coordinates) is a finger of its own.
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.touchId = 7;
    touch.tfinger.fingerId = 3;
    // This is 400 / 800 = 0.5 of the window, which is x 225 within the strip.
    touch.tfinger.x = (175.0f + 225.0f) / 800.0f;
    touch.tfinger.y = 0.5f;
    SDL_PushEvent(&touch);
    Render();
    ASSERT_EQ(Input::touchCount(), 1);
    // Id 0 belongs to the mouse, so a real finger must get another one even when the mouse is up.
    EXPECT_NE(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 225.0f, 0.5f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 400.0f, 0.5f);
}

TEST_F(DesktopTest, AScriptedMouseDragInTheWindowWalksThePlayer) {
    GameObject& cameraObject = engine.Create("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 8, -8});
    cameraObject.transform().LookAt({0, 0, 0});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.9f, 0.9f, 0.9f, 1});
    engine.Create("EventSystem", &cameraObject).AddComponent<CustomInputModule>();
    GameObject& player = engine.Create("Player");
    // The player stays inactive until _camera is assigned, so the movement does not become active
    // without its camera.
    player.SetActive(false);
    player.AddComponent<MeshRenderer>(PrimitiveType::Sphere, Color::kRed);
    auto& movement = player.AddComponent<PlayerMovement>();
    movement._camera = CameraReference(Handle<Camera>(camera));
    player.SetActive(true);

    Render();
    const glm::vec3 before = camera.WorldToScreenPoint(player.transform().position());
    // The wide tolerance of 140 leaves room for shading on the red sphere.
    EXPECT_TRUE(Near(Around({before.x, before.y}), {255, 0, 0}, 140));

    // Press low in the window, drag up and to the right, hold a second, let go.
    PushMouse(SDL_MOUSEBUTTONDOWN, 225, 600);
    Render();
    // Ten moves of 6 right and 10 up take the pointer from (225, 600) to (285, 500), the point
    // where it is released later, so letting go adds no movement.
    for (int i = 1; i <= 10; ++i) {
        PushMouse(SDL_MOUSEMOTION, 225 + 6 * i, 600 - 10 * i);
        Render();
    }
    Render(50);
    PushMouse(SDL_MOUSEBUTTONUP, 285, 500);
    Render(2);
    SavePicture("drag");

    const glm::vec3 after = camera.WorldToScreenPoint(player.transform().position());
    // The player went up the screen (away from the camera) and to the right, and is drawn there.
    EXPECT_GT(after.y - before.y, 60.0f);
    EXPECT_GT(after.x - before.x, 20.0f);
    const glm::vec3 seen = Around({after.x, after.y});
    // Shading changes how bright the red is, so the check asks for red above 100 and more than
    // twice the green.
    EXPECT_TRUE(seen.x > 100 && seen.x > 2 * seen.y) << seen.x << " " << seen.y << " " << seen.z;
    // Just below the starting point the background must show again: 0.9 * 255 is about 230.
    EXPECT_TRUE(Near(Around({before.x, before.y - 30}), {230, 230, 230}, 3));
}

}  // namespace

namespace {

// Builds a window event that carries the id of the given window, as SDL's own events do.
SDL_Event WindowEvent(SDL_Window* window, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = what;
    return event;
}

TEST_F(DesktopTest, F12SavesWhatTheWindowShowsInTheDataFolder) {
    GameObject& cameraObject = engine.Create("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.2f, 0.4f, 0.8f, 1});
    Render();
    PushKey(SDLK_F12);
    // No frame is rendered between this call and the folder check, so the picture has to be
    // written while the key press is handled.
    window->PumpEvents();
    const std::filesystem::path folder = std::filesystem::path(engine.dataFolder()) / "screenshots";
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    int pngs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        pngs += entry.path().extension() == ".png" ? 1 : 0;
        EXPECT_GT(std::filesystem::file_size(entry.path()), 100u);
    }
    EXPECT_EQ(pngs, 1);
}

TEST_F(DesktopTest, LosingTheFocusPausesUntilItComesBack) {
    // Handed over directly: a display's own focus events would race with queued ones.
    window->PumpEvents();
    EXPECT_FALSE(window->IsPaused());
    window->HandleEvent(WindowEvent(window->window(), SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(window->IsPaused());
    window->HandleEvent(WindowEvent(window->window(), SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(window->IsPaused());
}

TEST_F(DesktopTest, TheWindowOpensAgainAtTheSizeItClosedWith) {
    SDL_SetWindowSize(window->window(), 360, 700);
    window->PumpEvents();
    // The first front end must be gone before the file is looked for and before the second one
    // opens on the same engine and data folder.
    window.reset();
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(engine.dataFolder()) / "window.json"));
    DesktopOptions options;  // no size given: the remembered one
    options.dataFolder = engine.dataFolder();
    std::string error;
    window = SdlFrontEnd::Create(engine, options, error);
    ASSERT_NE(window, nullptr) << error;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window->window(), &w, &h);
    EXPECT_EQ(w, 360);
    EXPECT_EQ(h, 700);
    // 360 x 700 is phone-shaped (between 9:16 and 9:21): the game's area is the whole window.
    EXPECT_EQ(window->viewport().width, 360);
    EXPECT_EQ(window->viewport().height, 700);
}

}  // namespace
