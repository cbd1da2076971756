#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "app/desktop/SdlFrontEnd.h"
#include "tests/support/TestEngine.h"

// A real window (under Xvfb in CI) with a GL context and the renderer attached to a fresh engine,
// 450 x 800 so that the game's area fills it. Frames are stepped and read back as a person sees
// them; checks look at colours near where things should be, never at whole images.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { window.reset(); }

    // Steps `frames` frames (each one drawn) and reads the last one.
    void Render(int frames = 1);
    // The colour at a game pixel (x from the left, y from the bottom), 0..255 per channel.
    glm::vec3 Pixel(glm::vec2 at) const;
    // The mean colour of the (2r+1)^2 pixels around a point.
    glm::vec3 Around(glm::vec2 at, int r = 2) const;
    // Whether a colour is within `tolerance` (0..255 per channel) of another.
    static bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 40.0f);
    // The hue of a colour in degrees, or -1 for a grey (channels spread less than `greyBelow`, in the
    // colour's own units: 1 for pixels in 0..255, a small fraction for colours in 0..1).
    static float Hue(glm::vec3 colour, float greyBelow);
    // How far apart two hues are, around the colour circle (0..180 degrees).
    static float HueDistance(float a, float b);
    // Queues a left-button mouse event as the window would send it (`which`: the mouse, or
    // SDL_TOUCH_MOUSEID for one SDL made from a touch); a motion has the button held.
    static void PushMouse(std::uint32_t type, int x, int y, std::uint32_t which = 0);
    // Queues the press of a key (an SDL key code) as the window would send it.
    static void PushKey(std::int32_t key);
    // Counts pixels in a rectangle (game pixels, lower left `from`) for which `test` holds.
    template <class F>
    int Count(glm::vec2 from, glm::vec2 to, F&& test) const {
        int n = 0;
        for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y) {
            for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
                n += test(Pixel({static_cast<float>(x), static_cast<float>(y)})) ? 1 : 0;
            }
        }
        return n;
    }
    void SavePicture(const std::string& name) const;

    TestEngine engine;
    std::unique_ptr<SdlFrontEnd> window;
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
};
