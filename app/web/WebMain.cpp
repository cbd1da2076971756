// pactum in a browser page: the engine stepped from the page's animation frames, drawn with WebGL 2
// through the shared renderer, the finger from touch or mouse events, saved progress in IndexedDB.

#include <algorithm>
#include <cstdio>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Culture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "engine/data/FileSystem.h"
#include "engine/data/SavedStores.h"
#include "engine/input/InputModule.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"
#include "game/variables/BoolVariable.h"

#include "driver/ScreenReader.h"
#include "renderer/RenderStep.h"
#include "renderer/Renderer.h"

namespace {

constexpr const char* kCanvas = "#canvas";
// Where the page's file system holds things: the bundled content (pactum.data) and the data
// folder, which is an IndexedDB mount.
constexpr const char* kContentFolder = "/content";
constexpr const char* kDataFolder = "/data";
constexpr const char* kFirstScene = "Boot";
constexpr float kLongestStep = 0.1f;  // a stalled tab never becomes one huge step
// The game is one finger, whichever device moves it.
constexpr int kFinger = 0;

// Mounts IndexedDB at the data folder and reads what it holds, then starts the game.
EM_JS(void, MountDataFolder, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(
        true, function(error) {
            if (error) {
                console.error("pactum: cannot read saved progress from IndexedDB: " + error);
            }
            Module.pactumSyncs = 0;
            Module._PactumWebStart();
        });
});

// Writes the data folder to IndexedDB; one write at a time, a request during one runs after it.
// Module.pactumSyncs counts the writes finished (the browser test waits on it).
EM_JS(void, SyncDataFolder, (), {
    if (Module.pactumSyncing) {
        Module.pactumSyncAgain = true;
        return;
    }
    Module.pactumSyncing = true;
    FS.syncfs(
        false, function(error) {
            Module.pactumSyncing = false;
            if (error) {
                console.error("pactum: cannot write saved progress to IndexedDB: " + error);
            } else {
                Module.pactumSyncs += 1;
            }
            if (Module.pactumSyncAgain) {
                Module.pactumSyncAgain = false;
                _SyncDataFolderLater();
            }
        });
});

// Asks the page to keep the screen on (where the browser can), or lets it go.
EM_JS(void, KeepScreenAwake, (bool on), { Module.pactumKeepAwake(on); });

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

// The saved stores' file system with one addition: a finished save (its last step syncs the
// folder) marks the data folder for writing to IndexedDB after the frame.
class IndexedDbFileSystem : public PosixFileSystem {
public:
    int SyncFolder(const std::string& folder) override {
        const int result = PosixFileSystem::SyncFolder(folder);
        changed = true;
        return result;
    }
    bool changed = false;
};

// The game's area in the canvas: a phone's portrait screen is used whole (up to 9:21, taller ones
// get bars above and below); a wider canvas (a desktop browser) shows a centred 9:16 column.
Viewport PortraitArea(int width, int height) {
    Viewport v;
    v.width = width;
    v.height = height;
    if (width * 16 > height * 9) {
        v.width = std::max(1, height * 9 / 16);
    } else if (width * 21 < height * 9) {
        v.height = std::max(1, width * 21 / 9);
    }
    v.x = (width - v.width) / 2;
    v.y = (height - v.height) / 2;
    return v;
}

struct WebGame {
    Engine engine{1};
    std::shared_ptr<IndexedDbFileSystem> files = std::make_shared<IndexedDbFileSystem>();
    std::unique_ptr<Renderer> renderer;
    Viewport viewport;
    int bufferWidth = 0;
    int bufferHeight = 0;
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    double insets[4] = {};  // the page's safe-area insets as last read, CSS pixels
    double lastTime = 0.0;
    long framesStepped = 0;  // the engine's steps so far (none while the page is hidden)
    bool hidden = false;
    bool mouseDown = false;
    long touchId = -1;  // the touch that is the finger, -1 when none is down
    // Raised by the dialogue scene while a dialogue runs: the page keeps the screen on meanwhile.
    const BoolVariable* dialogueIsRunning = nullptr;
    bool keptAwake = false;
};

WebGame* gGame = nullptr;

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
    if (width == game.bufferWidth && height == game.bufferHeight && game.cssWidth == cssWidth &&
        std::equal(insets, insets + 4, game.insets)) {
        return;
    }
    std::copy(insets, insets + 4, game.insets);
    emscripten_set_canvas_element_size(kCanvas, width, height);
    game.bufferWidth = width;
    game.bufferHeight = height;
    game.cssWidth = std::max(1.0, cssWidth);
    game.cssHeight = std::max(1.0, cssHeight);
    game.viewport = PortraitArea(width, height);
    Screen::SetResolution(game.viewport.width, game.viewport.height);
    Screen::SetPixelRatio(static_cast<float>(ratio));
    // The device's insets are measured from the canvas's edges; the game's area may sit inside
    // them already (bars of a very tall or wide canvas), which covers that much of each inset.
    const auto inside = [&](double cssInset, int bar) {
        return static_cast<float>(std::max(0.0, cssInset * ratio - bar));
    };
    const int barRight = width - game.viewport.x - game.viewport.width;
    const int barTop = height - game.viewport.y - game.viewport.height;
    Screen::SetSafeAreaInsets({inside(insets[0], barTop), inside(insets[1], barRight),
                               inside(insets[2], game.viewport.y), inside(insets[3], game.viewport.x)});
    game.engine.Module<RenderStep>().SetTarget(game.viewport, width, height);
}

// A point on the canvas (CSS pixels from its top left) in the game's pixels from the lower left.
glm::vec2 ToGamePoint(const WebGame& game, double x, double y) {
    const double px = x * game.bufferWidth / game.cssWidth;
    const double py = y * game.bufferHeight / game.cssHeight;
    return {static_cast<float>(px - game.viewport.x),
            static_cast<float>(game.bufferHeight - py - game.viewport.y)};
}

// A point in the game's pixels (from the lower left) on the page: CSS pixels from the canvas's top left.
nlohmann::json ToPagePoint(const WebGame& game, glm::vec2 p) {
    return nlohmann::json{
        {"x", (game.viewport.x + p.x) * game.cssWidth / game.bufferWidth},
        {"y", (game.bufferHeight - game.viewport.y - p.y) * game.cssHeight / game.bufferHeight}};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& game = *static_cast<WebGame*>(data);
    InputModule& input = game.engine.Module<InputModule>();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) {
            continue;
        }
        const glm::vec2 at = ToGamePoint(game, touch.targetX, touch.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // One finger: a second touch while the first is down is not part of the game.
            if (game.touchId < 0 && !game.mouseDown) {
                game.touchId = touch.identifier;
                input.QueueMousePosition(at);
                input.QueueTouch(kFinger, TouchPhase::Began, at);
            }
        } else if (touch.identifier == game.touchId) {
            input.QueueMousePosition(at);
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                input.QueueTouch(kFinger, TouchPhase::Moved, at);
            } else {
                input.QueueTouch(kFinger, TouchPhase::Ended, at);
                game.touchId = -1;
            }
        }
    }
    // Handled: the browser neither scrolls nor zooms the page, nor sends the copied mouse events.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& game = *static_cast<WebGame*>(data);
    if (game.touchId >= 0) {
        return EM_TRUE;
    }
    InputModule& input = game.engine.Module<InputModule>();
    // Mouse-up and moves are taken on the whole page (a drag may leave the canvas), so the point
    // is made relative to the canvas here.
    double left = 0.0;
    double top = 0.0;
    left = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().left; });
    top = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().top; });
    const glm::vec2 at = ToGamePoint(game, event->clientX - left, event->clientY - top);
    input.QueueMousePosition(at);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0 && !game.mouseDown) {
        game.mouseDown = true;
        input.QueueTouch(kFinger, TouchPhase::Began, at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0 && game.mouseDown) {
        game.mouseDown = false;
        input.QueueTouch(kFinger, TouchPhase::Ended, at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && game.mouseDown) {
        input.QueueTouch(kFinger, TouchPhase::Moved, at);
    }
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    auto& game = *static_cast<WebGame*>(data);
    game.hidden = event->hidden != 0;
    if (game.hidden) {
        // A hidden page may be closed or discarded without another frame.
        game.engine.Module<SavedStores>().Save();
        if (game.files->changed) {
            game.files->changed = false;
            SyncDataFolder();
        }
    }
    // The time spent hidden is not played: the next step starts from the next frame's time.
    game.lastTime = 0.0;
    return EM_FALSE;
}

EM_BOOL OnFrame(double time, void* data) {
    auto& game = *static_cast<WebGame*>(data);
    // A phone held sideways shows the page's "turn your phone" screen: the game waits, as when
    // hidden, and the time it waited is not played.
    if (game.hidden || EM_ASM_INT({ return Module.pactumSideways() ? 1 : 0; }) != 0) {
        game.lastTime = 0.0;
        return EM_TRUE;
    }
    const float dt = game.lastTime == 0.0 ? 1.0f / 60.0f
                                          : std::clamp(static_cast<float>((time - game.lastTime) / 1000.0),
                                                       0.0f, kLongestStep);
    game.lastTime = time;
    UpdateLayout(game);
    game.engine.Step(dt);
    ++game.framesStepped;
    const bool awake = game.dialogueIsRunning != nullptr && game.dialogueIsRunning->Value();
    if (awake != game.keptAwake) {
        game.keptAwake = awake;
        KeepScreenAwake(awake);
    }
    if (game.files->changed) {
        game.files->changed = false;
        SyncDataFolder();
    }
    return EM_TRUE;
}

}  // namespace

extern "C" {

// What a person sees, for the browser test, as a JSON text valid until the next call: where the
// player is on the page (CSS pixels from the canvas's top left), its body's colour and its place in
// the world; whether the chat and the dialogue are shown, where the dialogue options' buttons are,
// the contract's corners and its finish button while they are shown; how many entries the saved
// progress holds; how many frames the game has stepped; the canvas's drawing buffer and the game's
// area in it (device pixels).
EMSCRIPTEN_KEEPALIVE const char* PactumWebLook() {
    static std::string text;
    WebGame& game = *gGame;
    const ScreenReader screen(game.engine);
    const auto toPage = [&game](glm::vec2 p) {
        return ToPagePoint(game, p);
    };
    nlohmann::json look = {{"saved", game.engine.Module<SavedStores>().SavePrefsStore().Count()},
                           {"chat", screen.IsShown("Messages")},
                           {"dialogue", screen.IsShown("Close-up")},
                           {"frames", game.framesStepped},
                           {"buffer", {game.bufferWidth, game.bufferHeight}},
                           {"area",
                            {{"x", game.viewport.x},
                             {"y", game.viewport.y},
                             {"width", game.viewport.width},
                             {"height", game.viewport.height}}}};
    if (GameObject* player = screen.FindObject("Player")) {
        if (const auto* body = player->GetComponentInChildren<MeshRenderer>();
            body != nullptr && screen.RenderingCamera() != nullptr) {
            const glm::vec3 p = screen.RenderingCamera()->WorldToScreenPoint(body->transform().position());
            if (p.z > 0) {
                const Color c = body->color();
                look["player"] = toPage({p.x, p.y});
                look["player"]["colour"] = {c.r * 255.0f, c.g * 255.0f, c.b * 255.0f};
                const glm::vec3 world = player->transform().position();
                look["player"]["world"] = {world.x, world.y, world.z};
            }
        }
    }
    look["options"] = nlohmann::json::array();
    if (GameObject* options = screen.FindObject("Options")) {
        for (const auto& button : options->children()) {
            if (!button->activeInHierarchy()) {
                continue;
            }
            if (auto rect = screen.ScreenRectOfUi(*button)) {
                look["options"].push_back(toPage(rect->Centre()));
            }
        }
    }
    if (GameObject* contract = screen.FindObject("Contract Paper")) {
        if (auto rect = screen.ScreenRectOfUi(*contract)) {
            const nlohmann::json topLeft = toPage({rect->min.x, rect->max.y});
            const nlohmann::json bottomRight = toPage({rect->max.x, rect->min.y});
            look["contract"] = {{"left", topLeft["x"]},
                                {"top", topLeft["y"]},
                                {"right", bottomRight["x"]},
                                {"bottom", bottomRight["y"]}};
        }
    }
    if (auto finish = screen.ScreenPointOfUiObject("Finish Button")) {
        look["finish"] = toPage(*finish);
    }
    text = look.dump();
    return text.c_str();
}

// Where a world point shows on the page (as in PactumWebLook), "null" when it is behind the camera
// or there is no camera. A JSON text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* PactumWebPagePointOf(float x, float y, float z) {
    static std::string text;
    const WebGame& game = *gGame;
    const ScreenReader screen(gGame->engine);
    nlohmann::json point;
    if (const Camera* camera = screen.RenderingCamera()) {
        if (const glm::vec3 p = camera->WorldToScreenPoint({x, y, z}); p.z > 0) {
            point = ToPagePoint(game, {p.x, p.y});
        }
    }
    text = point.dump();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void SyncDataFolderLater() {
    SyncDataFolder();
}

// Called once the data folder has been read from IndexedDB.
EMSCRIPTEN_KEEPALIVE void PactumWebStart() {
    WebGame& game = *gGame;
    SetCurrentCulture(Culture::Invariant());
    SavedStores& stores = game.engine.Module<SavedStores>();
    stores.SetDataFolder(kDataFolder);
    stores.SetFileSystem(game.files);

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
    UpdateLayout(game);

    LoadGameContent(game.engine, kContentFolder);
    game.dialogueIsRunning = game.engine.Module<AssetDatabase>().Find<BoolVariable>("DialogueIsRunning");
    game.engine.Module<SceneManager>().LoadSceneAsync(kFirstScene);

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
    MountDataFolder(kDataFolder);
    return 0;
}
