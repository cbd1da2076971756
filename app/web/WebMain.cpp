// pactum in a browser page: the engine stepped from the page's animation frames through the
// front-end core, drawn with WebGL 2 through the shared renderer, the finger from touch or mouse
// events. Saved progress lives in IndexedDB (WebSaving.cpp); the browser test's probe is
// WebProbe.cpp.

#include <algorithm>
#include <cstdio>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <memory>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Engine.h"
#include "engine/data/Asset.h"
#include "engine/data/SavedStores.h"
#include "engine/render/Screen.h"
#include "engine/services/Haptics.h"

#include "game/variables/BoolVariable.h"

#include "app/core/FrontEndCore.h"
#include "app/web/WebGame.h"
#include "app/web/WebSaving.h"
#include "audio/OpenAlMixer.h"
#include "renderer/RenderStep.h"
#include "renderer/Renderer.h"

namespace {

constexpr const char* kCanvas = "#canvas";
// Where the page's file system holds things: the bundled content (pactum.data) and the data
// folder, which is an IndexedDB mount.
constexpr const char* kContentFolder = "/content";
constexpr const char* kDataFolder = "/data";
// The mouse's pointer id for the front-end core; a touch's is its identifier + 1.
constexpr long kMousePointer = 0;

WebGame* gGame = nullptr;

// Asks the page to keep the screen on (where the browser can), or lets it go.
EM_JS(void, KeepScreenAwake, (bool on), { Module.pactumKeepAwake(on); });

// The phone's vibration motor through the page's Vibration API, which only switches it on and off:
// each haptic becomes an on/off pattern. Where the browser has no Vibration API (desktop browsers,
// iOS) emscripten's call does nothing.
class WebHapticsBackend : public HapticsBackend {
public:
    void PlayTransient(float intensity, float sharpness) override {
        Vibrate(VibrationPattern(intensity, sharpness));
    }
    void PlaySuccess() override { Vibrate(SuccessVibrationPattern()); }

private:
    static void Vibrate(std::vector<int> pattern) {
        emscripten_vibrate_pattern(pattern.data(), static_cast<int>(pattern.size()));
    }
};

// Browsers start sound only from a gesture: the sound device (a Web Audio context under
// emscripten's OpenAL) is opened inside the first touch or click, and never before.
void StartSoundOnFirstGesture(WebGame& game) {
    if (!game.soundStarted) {
        game.soundStarted = true;
        game.engine.Module<OpenAlMixer>().Open();
    }
}

// The page's safe-area insets (CSS env(safe-area-inset-*), in CSS pixels), read through a probe
// element that is padded by them: top, right, bottom, left into `out`.
EM_JS(void, ReadSafeAreaInsets, (double* out), {
    let probe = document.getElementById("pactum-safe-area");
    if (!probe) {
        probe = document.createElement("div");
        probe.id = "pactum-safe-area";
        probe.style.cssText =
            "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
            "padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) " +
            "env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)";
        document.body.appendChild(probe);
    }
    const style = getComputedStyle(probe);
    const edges = [ style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft ];
    for (let i = 0; i < 4; ++i) {
        HEAPF64[(out >> 3) + i] = parseFloat(edges[i]) || 0;
    }
});

// Matches the canvas's drawing buffer to its size on the page (in device pixels) and the game's
// area to it.
void UpdateLayout(WebGame& game) {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    // The page caps the device's pixel ratio (a setting of the page, 2 by default): a phone's third
    // pixel per CSS pixel costs the fill rate more than it shows.
    const double ratio = std::min(emscripten_get_device_pixel_ratio(),
                                  EM_ASM_DOUBLE({ return Module.pactumMaxPixelRatio || 1e9; }));
    const int width = std::max(1, static_cast<int>(cssWidth * ratio));
    const int height = std::max(1, static_cast<int>(cssHeight * ratio));
    double insets[4] = {};
    ReadSafeAreaInsets(insets);
    if (width == game.core.drawableWidth() && height == game.core.drawableHeight() &&
        game.cssWidth == cssWidth && std::equal(insets, insets + 4, game.insets)) {
        return;
    }
    std::copy(insets, insets + 4, game.insets);
    emscripten_set_canvas_element_size(kCanvas, width, height);
    game.cssWidth = std::max(1.0, cssWidth);
    game.cssHeight = std::max(1.0, cssHeight);
    game.core.Resize(width, height);
    const GameArea& area = game.core.area();
    Screen::SetPixelRatio(static_cast<float>(ratio));
    // The device's insets are measured from the canvas's edges; the game's area may sit inside
    // them already (bars of a very tall or wide canvas), which covers that much of each inset.
    const auto inside = [&](double cssInset, int bar) {
        return static_cast<float>(std::max(0.0, cssInset * ratio - bar));
    };
    const int barRight = width - area.x - area.width;
    const int barTop = height - area.y - area.height;
    Screen::SetSafeAreaInsets({inside(insets[0], barTop), inside(insets[1], barRight),
                               inside(insets[2], area.y), inside(insets[3], area.x)});
    game.engine.Module<RenderStep>().SetTarget(Viewport{area.x, area.y, area.width, area.height}, width,
                                               height);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& game = *static_cast<WebGame*>(data);
    const FrontEndCore::PointerPhase phase =
        type == EMSCRIPTEN_EVENT_TOUCHSTART  ? FrontEndCore::PointerPhase::Down
        : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? FrontEndCore::PointerPhase::Move
                                             : FrontEndCore::PointerPhase::Up;
    StartSoundOnFirstGesture(game);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (touch.isChanged) {
            const glm::vec2 at = CanvasToDrawable(
                game, {static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)});
            game.core.Pointer(phase, at, static_cast<long>(touch.identifier) + 1);
        }
    }
    // Handled: the browser neither scrolls nor zooms the page, nor sends the copied mouse events.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& game = *static_cast<WebGame*>(data);
    // Mouse-up and moves are taken on the whole page (a drag may leave the canvas), so the point
    // is made relative to the canvas here.
    const double left = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().left; });
    const double top = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().top; });
    const glm::vec2 at = CanvasToDrawable(
        game, {static_cast<float>(event->clientX - left), static_cast<float>(event->clientY - top)});
    // Only the main button is the finger; the others just move the mouse.
    const bool primary = type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button == 0;
    const FrontEndCore::PointerPhase phase = primary && type == EMSCRIPTEN_EVENT_MOUSEDOWN
                                                 ? FrontEndCore::PointerPhase::Down
                                             : primary ? FrontEndCore::PointerPhase::Up
                                                       : FrontEndCore::PointerPhase::Move;
    if (phase == FrontEndCore::PointerPhase::Down) {
        StartSoundOnFirstGesture(game);
    }
    game.core.Pointer(phase, at, kMousePointer);
    return EM_TRUE;
}

// The game waits while the page is hidden (it may be closed or discarded without another frame:
// the pause saves at once) and while a phone is held sideways behind the page's "turn your phone"
// screen.
void UpdatePause(WebGame& game) {
    const bool paused = game.hidden || game.sideways;
    if (paused != game.core.IsPaused()) {
        game.core.SetPaused(paused);
        // No frames run while paused: the mixer hears of the mute (or its end) at once.
        game.engine.Module<OpenAlMixer>().Sync();
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    auto& game = *static_cast<WebGame*>(data);
    game.hidden = event->hidden != 0;
    UpdatePause(game);
    return EM_FALSE;
}

EM_BOOL OnFrame(double time, void* data) {
    auto& game = *static_cast<WebGame*>(data);
    game.sideways = EM_ASM_INT({ return Module.pactumSideways() ? 1 : 0; }) != 0;
    UpdatePause(game);
    if (game.core.IsPaused()) {
        return EM_TRUE;
    }
    UpdateLayout(game);
    game.core.Frame(time / 1000.0);
    const bool awake = game.dialogueIsRunning != nullptr && game.dialogueIsRunning->Value();
    if (awake != game.keptAwake) {
        game.keptAwake = awake;
        KeepScreenAwake(awake);
    }
    return EM_TRUE;
}

}  // namespace

WebGame& TheWebGame() {
    return *gGame;
}

extern "C" {

// Called once the data folder has been read from IndexedDB.
EMSCRIPTEN_KEEPALIVE void PactumWebStart() {
    WebGame& game = *gGame;
    SetCurrentCulture(Culture::Invariant());
    game.engine.Module<SavedStores>().SetDataFolder(kDataFolder);
    game.core.SetSaveSyncHook(&WriteSavedProgress);

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    attributes.alpha = EM_FALSE;
    // The browser test reads the canvas after the frame is shown.
    attributes.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        EM_ASM({ Module.pactumFailed("noWebGl"); });
        return;
    }
    emscripten_webgl_make_context_current(context);
    game.renderer = std::make_unique<Renderer>();
    if (!game.renderer->error().empty()) {
        std::fprintf(stderr, "pactum: %s\n", game.renderer->error().c_str());
        EM_ASM({ Module.pactumFailed("noShaders"); });
        return;
    }
    game.engine.Module<RenderStep>().Attach(game.renderer.get());
    game.engine.Module<Haptics>().SetBackend(std::make_unique<WebHapticsBackend>());
    UpdateLayout(game);

    StartPlay(game.engine, kContentFolder);
    game.dialogueIsRunning = game.engine.Module<AssetDatabase>().Find<BoolVariable>("DialogueIsRunning");

    emscripten_set_touchstart_callback(kCanvas, &game, EM_FALSE, &OnTouch);
    emscripten_set_touchmove_callback(kCanvas, &game, EM_FALSE, &OnTouch);
    emscripten_set_touchend_callback(kCanvas, &game, EM_FALSE, &OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, &game, EM_FALSE, &OnTouch);
    emscripten_set_mousedown_callback(kCanvas, &game, EM_FALSE, &OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &game, EM_FALSE, &OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &game, EM_FALSE, &OnMouse);
    emscripten_set_visibilitychange_callback(&game, EM_FALSE, &OnVisibility);
    emscripten_request_animation_frame_loop(&OnFrame, &game);
    EM_ASM({ Module.pactumStarted(); });
}

}  // extern "C"

int main() {
    // Lives for the page's life: the frame loop and the event callbacks hold it.
    gGame = new WebGame();
    MountSavedProgress(kDataFolder);
    return 0;
}
