#pragma once

// Edges of the screen that the device covers or reserves (a notch or camera cut-out at the top, a
// home indicator at the bottom, rounded corners at the sides), in pixels from each edge.
struct ScreenInsets {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
};

// The size of the current engine's screen (or window) in pixels. The front end sets it when the
// window opens or resizes; headless runs and tests keep the portrait default, 1080 x 1920, unless
// they set another one. Cameras, canvases and the game's joystick read it.
//
// The safe area is the screen minus its insets: where the game's buttons, counters and panels
// belong. The window has no insets; a browser page on a phone passes the ones the device reports.
// The pixel ratio is device pixels per CSS pixel (a phone's 3, a desktop window's 1): what a touch
// target's size means to a finger.
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 440.0f;
    float pixelRatio = 1.0f;
    ScreenInsets insets;
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);

    // Device pixels per CSS pixel, above 0 (a value of 0 or less reads as 1).
    static float pixelRatio();
    static void SetPixelRatio(float ratio);

    // Insets are clamped to 0 and above, and so that the safe area keeps at least one pixel.
    static ScreenInsets safeAreaInsets();
    static void SetSafeAreaInsets(ScreenInsets insets);

    // The safe area in pixels from the lower left: its min corner and its size.
    struct Area {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    static Area safeArea();
};
