/*
 * Runs the engine in an SDL window and turns SDL's events into game input. Create opens everything
 * through Open; Run then repeats one pass: take the pending events, and unless paused, step and
 * draw a frame through `_core`, then swap the buffers. The mouse reaches the game through `_core`,
 * while touches and text are queued on the InputModule directly. `_viewport`, the game's area in
 * drawable pixels, is shared by drawing, screenshots and messages, and has to be refreshed by
 * UpdateViewport whenever the drawable size changes. The destructor takes things down in the
 * reverse of the order Open made them.
 */
#include "app/desktop/SdlFrontEnd.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/FileSystem.h"
#include "engine/input/InputModule.h"
#include "engine/render/Screen.h"
#include "engine/services/Haptics.h"

#include "app/desktop/WindowPlacement.h"
#include "audio/OpenAlMixer.h"
#include "renderer/RenderStep.h"
#include "renderer/Screenshot.h"

namespace {

constexpr double kCapSeconds = 1.0 / 60.0;
constexpr const char* kPlacementFile = "window.json";
// The mouse's pointer id for the front-end core (touches are passed on as fingers of their own).
constexpr long kMousePointer = 0;

std::string PlacementPath(const std::string& folder) {
    return folder + "/" + kPlacementFile;
}

}  // namespace

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Create(Engine& engine, const DesktopOptions& options,
                                                 std::string& error) {
    // The constructor is private, so std::make_unique cannot call it. When Open fails, the
    // destructor runs on a half-opened object, which is why it tests the window and the context
    // for null.
    std::unique_ptr<SdlFrontEnd> frontEnd(new SdlFrontEnd(engine, options));
    if (!frontEnd->Open(error)) {
        return nullptr;
    }
    return frontEnd;
}

bool SdlFrontEnd::Open(std::string& error) {
    // One finger from the mouse, and no mouse from the fingers: each input arrives once.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Keeps the desktop's compositor running; SDL on X11 otherwise asks the window manager to
    // bypass it for this window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Only window systems a person sees. Without them SDL falls back to its offscreen driver, so a
    // run with no display would play on in a window nobody can see (and Mesa's EGL probing on the
    // way leaks); the message below sends such a run to --headless instead. SDL_VIDEODRIVER in the
    // environment still wins over this hint.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    // The hints are set first because SDL chooses its video driver during this call.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // SDL applies these when it makes the window and the context, so they must come before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // The size asked for, else the one remembered, else the default; then fitted to the displays
    // connected now, so a placement saved on a screen that is gone (or written by hand) cannot open
    // the window off every screen or larger than any of them.
    WindowPlacement placement;
    // Both sides must be given: a width alone is ignored and the remembered placement is used.
    // When both are given the file is not read, so the remembered position is not used either.
    if (_options.width > 0 && _options.height > 0) {
        placement.width = _options.width;
        placement.height = _options.height;
    } else if (!_options.dataFolder.empty()) {
        std::string problem;
        if (std::optional<WindowPlacement> saved =
                ReadWindowPlacement(PlacementPath(_options.dataFolder), problem)) {
            placement = *saved;
        } else if (!problem.empty()) {
            Log::Warning("Desktop: " + problem + "; the window opens at its default size");
        }
    }
    std::vector<DisplayArea> displays;
    // On failure SDL returns a negative count, the loop does not run and the list stays empty.
    // Usable bounds leave out areas the desktop keeps for itself, such as a taskbar.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(i, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            displays.push_back({usable.x, usable.y, usable.w, usable.h});
        }
    }
    placement = FitWindowPlacement(placement, displays);
    const int x = placement.x.value_or(SDL_WINDOWPOS_CENTERED);
    const int y = placement.y.value_or(SDL_WINDOWPOS_CENTERED);
    const int width = placement.width;
    const int height = placement.height;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= _options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    _window = SDL_CreateWindow("Pactum", x, y, width, height, flags);
    if (_window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(_window, kMinWindowWidth, kMinWindowHeight);
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        error = std::string("cannot make an OpenGL 3.3 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    const bool capped = _options.screenshotPath.empty();
    // True only when the driver accepted the swap interval; Run sleeps between frames when it is
    // false. In a screenshot run the test stops at `capped`, and the interval is set to 0 below.
    _vsync = capped && SDL_GL_SetSwapInterval(1) == 0;
    if (!capped) {
        SDL_GL_SetSwapInterval(0);
    }
    // Made only once the context is current, because OpenGL calls need one.
    _renderer = std::make_unique<Renderer>();
    if (!_renderer->error().empty()) {
        error = _renderer->error();
        return false;
    }
    // Read back because the window manager may not give what was asked. These are the values saved
    // on closing if no move or resize event comes.
    SDL_GetWindowPosition(_window, &_placeX, &_placeY);
    SDL_GetWindowSize(_window, &_placeWidth, &_placeHeight);
    // The step gets a plain pointer, while this object keeps ownership; the destructor has to
    // detach it.
    _engine.Module<RenderStep>().Attach(_renderer.get());
    UpdateViewport();
    // Sound is not needed to play: without a device the mixer says so once and the game is silent.
    _engine.Module<OpenAlMixer>().Open();
    // A computer has no vibration motor: the switch still works, nothing is felt.
    _engine.Module<Haptics>().SetBackend(std::make_unique<AbsentHapticsBackend>());
    return true;
}

SdlFrontEnd::~SdlFrontEnd() {
    // Detaches only if the step still points to this renderer, so one attached since by someone
    // else stays in place.
    if (auto* step = _engine.FindModule<RenderStep>();
        step != nullptr && step->renderer() == _renderer.get()) {
        step->Attach(nullptr);
    }
    if (_window != nullptr) {
        SavePlacement();
    }
    // The renderer goes while its context still exists, and the context goes before its window.
    _renderer.reset();
    if (_context != nullptr) {
        SDL_GL_DeleteContext(_context);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    SDL_Quit();
}

void SdlFrontEnd::UpdateViewport() {
    int width = 0;
    int height = 0;
    // The drawable can have more pixels than the window has units on a high-density screen, so the
    // window's size would not do here.
    SDL_GL_GetDrawableSize(_window, &width, &height);
    _core.Resize(width, height);
    const GameArea& area = _core.area();
    _viewport = Viewport{area.x, area.y, area.width, area.height};
    _engine.Module<RenderStep>().SetTarget(_viewport, width, height);
}

bool SdlFrontEnd::IsFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so testing for a
    // non-zero result covers both kinds of fullscreen.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlFrontEnd::ToDrawablePoint(float windowX, float windowY, glm::vec2& drawable) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    // Keeps the divisions below from dividing by zero.
    if (windowWidth <= 0 || windowHeight <= 0) {
        return false;
    }
    // With a window of 540 x 960 and a drawable of 1080 x 1920, the point (270, 480) becomes (540,
    // 960).
    drawable = {windowX * static_cast<float>(_core.drawableWidth()) / static_cast<float>(windowWidth),
                windowY * static_cast<float>(_core.drawableHeight()) / static_cast<float>(windowHeight)};
    return true;
}

void SdlFrontEnd::SavePlacement() const {
    // A screenshot run saves nothing, so its size does not replace the one the player left.
    if (_options.dataFolder.empty() || !_options.screenshotPath.empty()) {
        return;
    }
    std::error_code ec;
    // The error is not looked at here: if the folder is missing, the write below fails and gives
    // the warning.
    std::filesystem::create_directories(_options.dataFolder, ec);
    const nlohmann::json placement = {
        {"x", _placeX}, {"y", _placeY}, {"width", _placeWidth}, {"height", _placeHeight}};
    // Written beside it and renamed over it, so whatever stood there (a FIFO, a broken file) is
    // replaced by a good one, and a crash mid-write leaves the old file.
    const std::string path = PlacementPath(_options.dataFolder);
    const std::string written = path + ".tmp";
    int error = WriteWholeFile(written, placement.dump(2) + "\n");
    if (error == 0 && std::rename(written.c_str(), path.c_str()) != 0) {
        // Taken before std::remove, which may set errno itself.
        error = errno;
        std::remove(written.c_str());
    }
    if (error != 0) {
        Log::Warning("Desktop: cannot save the window's placement in " + path + ": " + std::strerror(error));
    }
}

std::string SdlFrontEnd::NextDataPath(const std::string& subfolder, const std::string& extension) const {
    const std::time_t now = std::time(nullptr);
    // The stamp is 15 characters for a four-digit year, well within the buffer.
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string folder =
        (_options.dataFolder.empty() ? std::string(".") : _options.dataFolder) + "/" + subfolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string path = folder + "/pactum-" + stamp + extension;
    // The stamp counts whole seconds, so a second file in the same second ends in "-2", the next
    // in "-3". If the check itself fails, `exists` returns false and the loop ends. The path is
    // only chosen here; the caller creates the file.
    for (int n = 2; std::filesystem::exists(path, ec); ++n) {
        path = folder + "/pactum-" + stamp + "-" + std::to_string(n) + extension;
    }
    return path;
}

bool SdlFrontEnd::HandleEvent(const SDL_Event& event) {
    InputModule& input = _engine.Module<InputModule>();
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Done in fullscreen as well, since drawing and input follow the current size;
                    // only the remembered size below is limited to windowed mode.
                    UpdateViewport();
                    if (!IsFullscreen()) {
                        SDL_GetWindowSize(_window, &_placeWidth, &_placeHeight);
                    }
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    if (!IsFullscreen()) {
                        SDL_GetWindowPosition(_window, &_placeX, &_placeY);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A scripted run (a screenshot) keeps going: nobody is there to come back.
                    _core.SetPaused(_options.screenshotPath.empty() && !_options.hidden);
                    // No frame runs while paused, so the mixer is told at once.
                    _engine.Module<OpenAlMixer>().Sync();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    _core.SetPaused(false);
                    _engine.Module<OpenAlMixer>().Sync();
                    break;
                default:
                    break;
            }
            return true;
        case SDL_KEYDOWN:
            // Held keys send repeats. Without this, holding F11 would keep toggling and holding
            // F12 would write one picture after another; it also means that a held Backspace
            // counts once.
            if (event.key.repeat != 0) {
                return true;
            }
            if (event.key.keysym.sym == SDLK_F11) {
                SDL_SetWindowFullscreen(_window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                // Called at once so that drawing does not depend on a size event arriving first.
                UpdateViewport();
            } else if (event.key.keysym.sym == SDLK_F12) {
                const std::string path = NextDataPath("screenshots", ".png");
                if (const std::string problem = SaveScreenshot(path); problem.empty()) {
                    Log::Info("Desktop: saved a screenshot to " + path);
                } else {
                    Log::Error("Desktop: cannot write the screenshot " + path + ": " + problem);
                }
            } else if (event.key.keysym.sym == SDLK_F10 && _options.saveReplay) {
                const std::string path = NextDataPath("replays", ".replay");
                // On false nothing is logged here, so the callback has to report its own failure.
                if (_options.saveReplay(path)) {
                    Log::Info("Desktop: saved the last minute as a replay to " + path);
                }
            } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
                // SDL's text events do not carry Backspace or Return, so both are queued from the
                // key press as control characters.
                input.QueueText("\b");
            } else if (event.key.keysym.sym == SDLK_RETURN) {
                input.QueueText("\n");
            }
            return true;
        case SDL_TEXTINPUT:
            input.QueueText(event.text.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // SDL_Event is a union: `motion` and `button` are different layouts, so the type
            // decides which one is read. Mouse events that SDL made from a touch are dropped, as
            // the touch arrives by itself.
            if ((event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which) ==
                SDL_TOUCH_MOUSEID) {
                return true;
            }
            const float wx =
                static_cast<float>(event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x);
            const float wy =
                static_cast<float>(event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y);
            glm::vec2 at;
            if (!ToDrawablePoint(wx, wy, at)) {
                return true;
            }
            // Only the left button is the finger; the others just move the mouse.
            const bool left = event.type != SDL_MOUSEMOTION && event.button.button == SDL_BUTTON_LEFT;
            // Left pressed gives Down and left released gives Up. Motion gives Move, and so does
            // pressing or releasing another button.
            const FrontEndCore::PointerPhase phase = left && event.type == SDL_MOUSEBUTTONDOWN
                                                         ? FrontEndCore::PointerPhase::Down
                                                     : left ? FrontEndCore::PointerPhase::Up
                                                            : FrontEndCore::PointerPhase::Move;
            _core.Pointer(phase, at, kMousePointer);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The reverse of the mouse check above: a touch that SDL made from the mouse is
            // dropped.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return true;
            }
            int windowWidth = 0;
            int windowHeight = 0;
            SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
            glm::vec2 at;
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // units first: 0.5 across a window 540 wide is 270. ToDrawablePoint then treats them
            // like a mouse position.
            if (!ToDrawablePoint(event.tfinger.x * static_cast<float>(windowWidth),
                                 event.tfinger.y * static_cast<float>(windowHeight), at)) {
                return true;
            }
            // Keeps the low 16 bits and adds 1, giving 1 to 65536, so a finger never takes the
            // mouse's pointer id 0: SDL's finger 0 becomes 1 and finger 5 becomes 6.
            const int finger = 1 + static_cast<int>(event.tfinger.fingerId & 0xFFFF);
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            input.QueueTouch(finger, phase, _core.ToGamePoint(at));
            return true;
        }
        default:
            return true;
    }
}

bool SdlFrontEnd::PumpEvents() {
    SDL_Event event;
    bool running = true;
    while (SDL_PollEvent(&event) != 0) {
        // HandleEvent stands first so that it runs even after a quit; with the operands swapped,
        // the events behind the quit would be taken from the queue and lost.
        running = HandleEvent(event) && running;
    }
    return running;
}

void SdlFrontEnd::Frame(float deltaSeconds) {
    // The step draws into the back buffer, and the swap then shows it. Run's scripted frames come
    // through here with a fixed length.
    _core.Step(deltaSeconds);
    SDL_GL_SwapWindow(_window);
}

void SdlFrontEnd::ReadFrame(std::vector<unsigned char>& rgba) const {
    // Reads only the game's area, not any bars around it, so the size of `rgba` follows
    // `_viewport`.
    Renderer::ReadPixels(_viewport, rgba);
}

std::string SdlFrontEnd::SaveScreenshot(const std::string& path) const {
    // The back buffer holds the last frame only until the swap, so draw it again to read it.
    _engine.Module<RenderStep>().RunFrameStep(FrameStep::Render);
    std::vector<unsigned char> rgba;
    ReadFrame(rgba);
    // The width and height must come from the same viewport that ReadFrame used, or the rows would
    // not line up.
    return WritePng(path, _viewport.width, _viewport.height, rgba);
}

int SdlFrontEnd::WriteScriptedScreenshot(std::int64_t frames) const {
    if (const std::string problem = SaveScreenshot(_options.screenshotPath); !problem.empty()) {
        std::fprintf(stderr, "pactum: cannot write the screenshot %s: %s\n", _options.screenshotPath.c_str(),
                     problem.c_str());
        return 1;
    }
    std::printf("pactum: wrote %s (%dx%d) after %lld frames\n", _options.screenshotPath.c_str(),
                _viewport.width, _viewport.height, static_cast<long long>(frames));
    return 0;
}

int SdlFrontEnd::Run() {
    using Clock = std::chrono::steady_clock;
    const bool scripted = !_options.screenshotPath.empty();
    std::int64_t frames = 0;
    while (true) {
        // Events are taken before the pause is tested, so a paused window can still be closed or
        // get its focus back.
        if (!PumpEvents()) {
            // Closed before its frames: a scripted run has no picture to show for it.
            return scripted ? 1 : 0;
        }
        if (_core.IsPaused()) {
            // With a null pointer SDL leaves the event in the queue, where PumpEvents finds it on
            // the next pass. An event ends the wait early; otherwise it lasts 100 ms, which sets
            // the pace of `whilePaused`.
            SDL_WaitEventTimeout(nullptr, 100);
            if (_options.whilePaused) {
                _options.whilePaused();
            }
            // A paused pass skips the counter, so `_options.frames` counts only frames that were
            // stepped.
            continue;
        }
        const auto start = Clock::now();
        if (scripted) {
            Frame(1.0f / 60.0f);
        } else {
            // Takes the clock's reading in seconds, not a frame length as Frame does. The steady
            // clock never goes back, so readings do not decrease.
            _core.Frame(std::chrono::duration<double>(start.time_since_epoch()).count());
            SDL_GL_SwapWindow(_window);
        }
        ++frames;
        // A limit of 0 never ends the loop here; only a quit event does.
        if (_options.frames > 0 && frames >= _options.frames) {
            return scripted ? WriteScriptedScreenshot(frames) : 0;
        }
        if (!_vsync && !scripted) {
            // No vsync (Xvfb refuses it): cap at 60 frames per second.
            const double spent = std::chrono::duration<double>(Clock::now() - start).count();
            // A frame that took 5 ms leaves about 11.67 ms, cut to 11 by the cast. The test also
            // keeps a negative remainder from a slow frame out of the conversion to an unsigned
            // number.
            if (spent < kCapSeconds) {
                SDL_Delay(static_cast<Uint32>((kCapSeconds - spent) * 1000.0));
            }
        }
    }
}
