#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

class Engine;

// What every front end of the game shares below its platform: the start of play, where the game's
// area sits in what the platform draws on, the pointer as the game's one finger, the frame clock
// (clamped steps, pause) and a hook for persisting finished saves. A front end keeps only its
// platform: opening a window or a canvas, reading its events and its clock, drawing and showing.

// The scene every run starts with; its level loader goes on to the saved current level.
inline constexpr const char* kFirstScene = "Boot";

// Start of play: readies the engine for the content in `contentFolder` (LoadGameContent: the
// game's types, every asset, the publisher's objects), then starts loading the first scene. The
// front ends, the window tests and the benchmarks all start this way; one that acts in between
// (the desktop's --level sets the saved level before the first level loader reads it) calls the
// two parts itself.
void StartPlay(Engine& engine, const std::string& contentFolder);
// The last part alone, for an engine whose content is loaded: starts loading the first scene.
void StartFirstScene(Engine& engine);

// A rectangle of device pixels, from the lower left of what the platform draws on.
struct GameArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The game's area in a drawable of `width` x `height` device pixels, one rule for every front end:
// a portrait drawable from 9:21 to 9:16 (width to height; every phone held upright) is used whole;
// a wider one (a desktop window, a tablet, a desktop browser) shows a centred 9:16 column with bars
// at the sides; a taller one a centred 9:21 area with bars above and below. Sides are whole pixels,
// at least 1; an empty drawable gives an empty area.
GameArea FitGameArea(int width, int height);

class FrontEndCore {
public:
    // The longest step a frame may take: a stall (a dragged window, a busy tab) never becomes one
    // huge step that sends the player through a wall.
    static constexpr float kLongestStep = 0.1f;
    // The step of the first frame, and of the first after a pause.
    static constexpr float kFirstStep = 1.0f / 60.0f;
    // The game's finger; a front end that passes real touches on as well numbers them from 1.
    static constexpr int kFinger = 0;

    explicit FrontEndCore(Engine& engine);
    ~FrontEndCore();
    FrontEndCore(const FrontEndCore&) = delete;
    FrontEndCore& operator=(const FrontEndCore&) = delete;

    Engine& engine() const { return _engine; }

    // Fits the game's area into a drawable of `width` x `height` device pixels; the engine's screen
    // becomes that area. Returns whether anything changed.
    bool Resize(int width, int height);
    const GameArea& area() const { return _area; }
    int drawableWidth() const { return _drawableWidth; }
    int drawableHeight() const { return _drawableHeight; }

    // A drawable point (device pixels from the top left) in the game's pixels from the lower left of
    // its area, and back.
    glm::vec2 ToGamePoint(glm::vec2 drawable) const;
    glm::vec2 ToDrawablePoint(glm::vec2 game) const;

    // A pointer (the mouse, or a touch) at a drawable point, as the game's one finger. Each pointer
    // has an id of the platform's choosing. A press takes the finger when no other pointer holds
    // it; while one holds it, every other pointer is ignored (a second touch is not part of the
    // game); moves and the release of the holder move and lift the finger. The mouse position
    // follows the pointer in use, pressed or not.
    enum class PointerPhase { Down, Move, Up };
    void Pointer(PointerPhase phase, glm::vec2 drawable, long pointerId);
    bool IsFingerDown() const { return _holder >= 0; }

    // While paused no frame steps, and the time spent paused is not played: the next frame after
    // it steps kFirstStep. Pausing writes the saves at once.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    // Steps one frame at `nowSeconds` on the platform's steady clock: the time since the last frame,
    // clamped to 0..kLongestStep (the first frame steps kFirstStep). Nothing while paused; returns
    // whether a frame stepped.
    bool Frame(double nowSeconds);
    // Steps one frame of exactly `seconds` (scripted runs step a fixed 1/60 s).
    void Step(float seconds);
    std::int64_t framesStepped() const { return _framesStepped; }

    // Save sync: from now on `hook` runs after every frame in which a save finished writing its
    // files, and at once when pausing saved (the browser copies its data folder to IndexedDB then). It puts a
    // file system on the engine's saved stores that notices the last step of each save.
    void SetSaveSyncHook(std::function<void()> hook);

private:
    class SaveNoticingFileSystem;
    void SyncFinishedSaves();

    Engine& _engine;
    GameArea _area;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    long _holder = -1;  // the pointer that holds the finger, -1 when none
    bool _paused = false;
    double _lastFrame = -1.0;  // below 0: the next frame is the first
    std::int64_t _framesStepped = 0;
    std::shared_ptr<SaveNoticingFileSystem> _savedFiles;
    std::function<void()> _saveSync;
};
