#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Screen.h"

#include "driver/LayoutAudit.h"

class TestEngine;

// A phone's screen as a player holds it: its size in device pixels, device pixels per CSS pixel
// and the insets its notch and home indicator take (device pixels).
struct PhoneScreen {
    std::string name;
    int width = 1080;
    int height = 1920;
    float pixelRatio = 1.0f;
    ScreenInsets insets;
};

inline void PrintTo(const PhoneScreen& phone, std::ostream* out) {
    *out << phone.name;
}

// The phones and tablets the game's layout is held to, smallest first, and the desktop window.
const std::vector<PhoneScreen>& PhoneScreens();

// Plays the real game headless on `phone` with the driver's finger and audits the layout at every
// screen a player meets: the first three-answer choice of the opening dialogue, the level with its
// HUD, Settings, the Shop, the contract, the completion screen and the bonus level (its button,
// then its first choice). `prepare` runs on each fresh engine once the content is loaded and before
// the first scene (a test may change the culture or the texts there). Driving failures (a wait
// that gives up) are test failures; the rows are the audit's, for the caller to judge.
std::vector<LayoutAudit::Row> TourEveryScreen(const PhoneScreen& phone,
                                              const std::function<void(TestEngine&)>& prepare = {});
