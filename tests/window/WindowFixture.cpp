/*
 * Drives a real SDL window for tests: SetUp opens it on the fixture's engine, and the Push helpers
 * put made-up input in SDL's event queue. Render pumps that queue, steps the engine and leaves the
 * last picture in pixels, width and height. The colour helpers read that stored picture, so Render
 * has to come before them.
 */
#include "tests/window/WindowFixture.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "renderer/Screenshot.h"

void WindowTest::SetUp() {
    DesktopOptions options;
    options.width = 450;
    options.height = 800;
    options.dataFolder = engine.dataFolder();
    std::string error;
    window = SdlFrontEnd::Create(engine, options, error);
    ASSERT_NE(window, nullptr) << error;
}

void WindowTest::Render(int frames) {
    for (int i = 0; i < frames; ++i) {
        window->PumpEvents();
        engine.Step(TestEngine::kStep);
        // The step above has already moved time on, so these frames are given 0 seconds; the last
        // one is left to ReadFrame below.
        if (i + 1 < frames) {
            window->Frame(0.0f);
        }
    }
    window->ReadFrame(pixels);
    width = window->viewport().width;
    height = window->viewport().height;
}

glm::vec3 WindowTest::Pixel(glm::vec2 at) const {
    const int x = static_cast<int>(std::floor(at.x));
    const int y = static_cast<int>(std::floor(at.y));
    // Outside the picture, and everywhere before the first Render, the answer is far from any real
    // colour: one such pixel alone adds -40 to the 25-pixel mean of Around.
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return glm::vec3(-1000.0f);
    }
    // Rows are stored from the top while y counts from the bottom: at height 800, y = 0 reads row
    // 799. A pixel takes 4 bytes.
    const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

glm::vec3 WindowTest::Around(glm::vec2 at, int r) const {
    glm::vec3 sum(0.0f);
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            sum += Pixel(at + glm::vec2(dx, dy));
        }
    }
    return sum / static_cast<float>((2 * r + 1) * (2 * r + 1));
}

bool WindowTest::Near(glm::vec3 a, glm::vec3 b, float tolerance) {
    const glm::vec3 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

float WindowTest::Hue(glm::vec3 c, float greyBelow) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    if (mx - mn < greyBelow) {
        return -1.0f;
    }
    // (255, 0, 128) gives (0 - 128) / 255 = -0.5, so -30 degrees, which the last line turns into
    // 330.
    float h = mx == c.r   ? std::fmod((c.g - c.b) / (mx - mn), 6.0f)
              : mx == c.g ? (c.b - c.r) / (mx - mn) + 2.0f
                          : (c.r - c.g) / (mx - mn) + 4.0f;
    return std::fmod(h * 60.0f + 360.0f, 360.0f);
}

float WindowTest::HueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    // The short way round: 350 and 10 are 340 apart by subtraction, 20 on the circle.
    return std::min(d, 360.0f - d);
}

void WindowTest::PushKey(std::int32_t key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void WindowTest::PushMouse(std::uint32_t type, int x, int y, std::uint32_t which) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void WindowTest::SavePicture(const std::string& name) const {
    // PACTUM_WINDOW_PICTURES=folder keeps what each test saw, for a person to look at.
    if (const char* folder = std::getenv("PACTUM_WINDOW_PICTURES")) {
        WritePng(std::string(folder) + "/" + name + ".png", width, height, pixels);
    }
}
