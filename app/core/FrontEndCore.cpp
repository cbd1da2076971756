/*
 * Stands between a platform's window or canvas and the engine. Resize fits the game's area, and
 * the point conversions work from that area, so a size has to be set before pointer positions mean
 * anything. Frame turns clock readings into clamped steps for Step, which also looks for finished
 * saves. Those are noticed by a file system placed on the saved stores: it raises an atomic flag,
 * and the frame or the start of a pause takes the flag down and runs the hook.
 */
#include "app/core/FrontEndCore.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/data/FileSystem.h"
#include "engine/data/SavedStores.h"
#include "engine/input/InputModule.h"
#include "engine/render/Screen.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"

void StartPlay(Engine& engine, const std::string& contentFolder) {
    LoadGameContent(engine, contentFolder);
    StartFirstScene(engine);
}

void StartFirstScene(Engine& engine) {
    engine.Module<SceneManager>().LoadSceneAsync(kFirstScene);
}

GameArea FitGameArea(int width, int height) {
    GameArea area;
    if (width <= 0 || height <= 0) {
        return area;
    }
    area.width = width;
    area.height = height;
    // Cross-multiplied, so the comparison has no rounding. For 1920 x 1080, 30720 is above 9720:
    // the width becomes 1080 * 9 / 16 = 607 and x becomes (1920 - 607) / 2 = 656.
    if (width * 16 > height * 9) {
        area.width = std::max(1, height * 9 / 16);
    } else if (width * 21 < height * 9) {
        // For 1080 x 2640, 22680 is below 23760: the height becomes 1080 * 21 / 9 = 2520 and y
        // becomes 60.
        area.height = std::max(1, width * 21 / 9);
    }
    area.x = (width - area.width) / 2;
    area.y = (height - area.height) / 2;
    return area;
}

// The saved stores' file system with one addition: a save's last step (syncing its folder) marks
// that a save finished.
class FrontEndCore::SaveNoticingFileSystem : public PosixFileSystem {
public:
    int SyncFolder(const std::string& folder) override {
        const int result = PosixFileSystem::SyncFolder(folder);
        // Raised after the base call, so the hook does not run before the folder sync has
        // returned.
        finished.store(true);
        return result;
    }
    // Saves may be written away from the frame's thread.
    std::atomic<bool> finished{false};
};

FrontEndCore::FrontEndCore(Engine& engine) : _engine(engine) {}

FrontEndCore::~FrontEndCore() = default;

bool FrontEndCore::Resize(int width, int height) {
    if (width == _drawableWidth && height == _drawableHeight) {
        return false;
    }
    _drawableWidth = width;
    _drawableHeight = height;
    _area = FitGameArea(width, height);
    // An empty drawable gives an empty area, but the screen still gets 1 x 1, so its size is never
    // zero.
    Screen::SetResolution(std::max(1, _area.width), std::max(1, _area.height));
    return true;
}

glm::vec2 FrontEndCore::ToGamePoint(glm::vec2 drawable) const {
    // Flips y and takes off the bar. With a drawable height of 2640 and an area of 2520 at y 60,
    // the top edge becomes 2640 - 0 - 60 = 2580: points in the bars land outside the area and are
    // not clamped.
    return {drawable.x - static_cast<float>(_area.x),
            static_cast<float>(_drawableHeight) - drawable.y - static_cast<float>(_area.y)};
}

glm::vec2 FrontEndCore::ToDrawablePoint(glm::vec2 game) const {
    return {game.x + static_cast<float>(_area.x),
            static_cast<float>(_drawableHeight) - static_cast<float>(_area.y) - game.y};
}

void FrontEndCore::Pointer(PointerPhase phase, glm::vec2 drawable, long pointerId) {
    // Pointer ids must be 0 or above, since a negative holder means that the finger is free.
    if (_holder >= 0 && pointerId != _holder) {
        return;
    }
    InputModule& input = _engine.Module<InputModule>();
    const glm::vec2 at = ToGamePoint(drawable);
    input.QueueMousePosition(at);
    // A second Down from the holder only moves the mouse position, and a Move or Up without a
    // holder queues no touch.
    if (phase == PointerPhase::Down && _holder < 0) {
        _holder = pointerId;
        input.QueueTouch(kFinger, TouchPhase::Began, at);
    } else if (phase == PointerPhase::Move && _holder >= 0) {
        input.QueueTouch(kFinger, TouchPhase::Moved, at);
    } else if (phase == PointerPhase::Up && _holder >= 0) {
        _holder = -1;
        input.QueueTouch(kFinger, TouchPhase::Ended, at);
    }
}

void FrontEndCore::SetPaused(bool paused) {
    // Saves only on the change into a pause, so repeated calls while paused do not save again.
    if (paused && !_paused) {
        // The player may not come back (a closed laptop, a killed session, a tab thrown away).
        _engine.Module<SavedStores>().Save();
        SyncFinishedSaves();  // now: no frame runs until the pause ends
    }
    _paused = paused;
    _lastFrame = -1.0;
    // A game that is not in front is not heard either; its music picks up where it was.
    _engine.Module<AudioModule>().SetFocusMuted(paused);
}

bool FrontEndCore::Frame(double nowSeconds) {
    if (_paused) {
        return false;
    }
    // Readings of 10.0 and then 12.5 are 2.5 s apart and step 0.1; a reading earlier than the last
    // one steps 0.
    const float seconds = _lastFrame < 0.0
                              ? kFirstStep
                              : std::clamp(static_cast<float>(nowSeconds - _lastFrame), 0.0f, kLongestStep);
    _lastFrame = nowSeconds;
    Step(seconds);
    return true;
}

void FrontEndCore::Step(float seconds) {
    _engine.Step(seconds);
    ++_framesStepped;
    SyncFinishedSaves();
}

void FrontEndCore::SyncFinishedSaves() {
    // The exchange reads and clears the flag in one operation, so a save that finishes on another
    // thread just afterwards keeps its mark for the next frame. Several saves between two checks
    // run the hook once.
    if (_savedFiles != nullptr && _savedFiles->finished.exchange(false) && _saveSync) {
        _saveSync();
    }
}

void FrontEndCore::SetSaveSyncHook(std::function<void()> hook) {
    _saveSync = std::move(hook);
    // The file system is installed once; later calls replace only the hook.
    if (_savedFiles == nullptr) {
        _savedFiles = std::make_shared<SaveNoticingFileSystem>();
        _engine.Module<SavedStores>().SetFileSystem(_savedFiles);
    }
}
