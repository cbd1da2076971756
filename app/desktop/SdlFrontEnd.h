#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/FrontEndCore.h"
#include "renderer/Renderer.h"

class Engine;
struct SDL_Window;
union SDL_Event;

// How the desktop window runs.
struct DesktopOptions {
    // The window's size in screen pixels; 0: the size remembered in the data folder, else 540 x 960.
    int width = 0;
    int height = 0;
    // Frames to run before closing (0: until the window is closed). With a screenshot file, the
    // frames are stepped at a fixed 1/60 s (the same run gives the same picture) and uncapped, and
    // there must be at least one (the picture is of the last).
    std::int64_t frames = 0;
    std::string screenshotPath;
    // Where the window's placement and F12 screenshots are kept.
    std::string dataFolder;
    bool hidden = false;  // no window on the desktop (tests drive a hidden window)
    // F10 writes a replay of the play for a bug report to the path given (in the data folder's
    // replays/); false when it could not. None: F10 does nothing.
    std::function<bool(const std::string& path)> saveReplay;
    // Called about ten times a second while the game is paused (no frame steps): live reload still
    // takes saved files while the designer is in another window.
    std::function<void()> whilePaused;
};

// The game in an SDL2 window with a GL 3.3 core context:
// - portrait 9:16, resizable, the game's area fitted in it by the front ends' one rule
//   (FitGameArea); its size and position are saved in the data folder when it closes and used the
//   next time;
// - the mouse is the game's one finger (SDL's mouse-to-touch and touch-to-mouse emulation are off,
//   so no event arrives twice); real touch screens give their own fingers, numbered from 1;
// - vsync where the driver grants it, else frames are capped at 60 per second;
// - losing the focus pauses the game (no frames step) until it comes back;
// - F10 saves a replay (see DesktopOptions::saveReplay), F11 toggles fullscreen, F12 saves a PNG
//   screenshot in the data folder.
//
// One frame per Frame() call (the engine never owns the loop); Run() is the loop of a desktop.
class SdlFrontEnd {
public:
    // Opens the window; null (with `error` set) when there is no display or no GL 3.3.
    static std::unique_ptr<SdlFrontEnd> Create(Engine& engine, const DesktopOptions& options,
                                               std::string& error);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // Runs until the window closes or the frame count is reached; returns the process exit code.
    int Run();

    // Handles one SDL event (input, window changes, keys); false when it asks to quit.
    bool HandleEvent(const SDL_Event& event);
    // Takes every pending event; false when one asked to quit.
    bool PumpEvents();
    // Steps the engine one frame of `deltaSeconds` (which draws it) and shows it.
    void Frame(float deltaSeconds);
    // The pixels of the last frame drawn (RGBA, rows from the top), and saves them as a PNG
    // (nothing on success, else the reason).
    void ReadFrame(std::vector<unsigned char>& rgba) const;
    std::string SaveScreenshot(const std::string& path) const;
    // Writes the screenshot file of a scripted run after its `frames`, saying so on stdout, or why
    // not on stderr; returns the exit code (0 written, 1 not).
    int WriteScriptedScreenshot(std::int64_t frames) const;

    bool IsPaused() const { return _core.IsPaused(); }
    bool IsFullscreen() const;
    Viewport viewport() const { return _viewport; }
    SDL_Window* window() const { return _window; }
    const Renderer& renderer() const { return *_renderer; }
    Renderer& renderer() { return *_renderer; }

private:
    SdlFrontEnd(Engine& engine, DesktopOptions options)
        : _engine(engine), _options(std::move(options)), _core(engine) {}
    bool Open(std::string& error);
    // Fits the game's area to the window's drawable size.
    void UpdateViewport();
    // A window position (screen pixels from the top left) in drawable pixels from the top left
    // (they differ on high-density screens); false while the window has no size.
    bool ToDrawablePoint(float windowX, float windowY, glm::vec2& drawable) const;
    void SavePlacement() const;
    // A new file's path in a folder of the data folder, named after the time.
    std::string NextDataPath(const std::string& subfolder, const std::string& extension) const;

    Engine& _engine;
    DesktopOptions _options;
    FrontEndCore _core;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<Renderer> _renderer;
    Viewport _viewport;
    bool _vsync = false;
    // The last windowed placement (kept while fullscreen, saved on close).
    int _placeX = 0;
    int _placeY = 0;
    int _placeWidth = 0;
    int _placeHeight = 0;
};
