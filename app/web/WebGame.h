#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"

#include "app/core/FrontEndCore.h"
#include "renderer/Renderer.h"

class BoolVariable;

// The one game of the page: its engine, the front-end core below it, the renderer, and the
// canvas's size on the page. It lives for the page's life: the frame loop and the event callbacks
// hold it.
struct WebGame {
    Engine engine{1};
    FrontEndCore core{engine};
    std::unique_ptr<Renderer> renderer;
    double cssWidth = 0.0;  // the canvas on the page, CSS pixels (at least 1 once laid out)
    double cssHeight = 0.0;
    double insets[4] = {};      // the page's safe-area insets as last read, CSS pixels
    bool soundStarted = false;  // the first gesture opened the sound device
    bool hidden = false;        // the page is hidden
    bool sideways = false;      // a phone held sideways: the page shows "turn your phone" instead
    // Raised by the dialogue scene while a dialogue runs: the page keeps the screen on meanwhile.
    const BoolVariable* dialogueIsRunning = nullptr;
    bool keptAwake = false;
};

WebGame& TheWebGame();

// A point on the canvas (CSS pixels from its top left) in its drawing buffer's device pixels, and
// back.
inline glm::vec2 CanvasToDrawable(const WebGame& game, glm::vec2 css) {
    return {static_cast<float>(css.x * game.core.drawableWidth() / game.cssWidth),
            static_cast<float>(css.y * game.core.drawableHeight() / game.cssHeight)};
}
inline glm::vec2 DrawableToCanvas(const WebGame& game, glm::vec2 drawable) {
    return {static_cast<float>(drawable.x * game.cssWidth / game.core.drawableWidth()),
            static_cast<float>(drawable.y * game.cssHeight / game.core.drawableHeight())};
}
