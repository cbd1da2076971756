#pragma once

// The size of the current engine's screen (or window) in pixels. The front end sets it when the
// window opens or resizes; headless runs and tests keep the portrait default, 1080 x 1920, unless
// they set another one. Cameras, canvases and the game's joystick read it.
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 440.0f;
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
};
