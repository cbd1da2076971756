#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/input/Replay.h"

class Engine;

// Records a play as it happens: made before the first frame (Begin), it takes every input event as
// it is queued and, at each frame's input step, that frame's length, its events and any change of
// the screen's size. Snapshot() gives the replay so far with the engine's state hash now, so a run
// can be written at its end (--record) or at any moment (F10 in the window).
class ReplayRecorder final : public EngineModule {
public:
    explicit ReplayRecorder(Engine& engine) : _engine(engine) {}
    ~ReplayRecorder() override;

    std::uint32_t FrameSteps() const override { return StepBit(FrameStep::Input); }
    void RunFrameStep(FrameStep step) override;

    // Starts recording: the seed, the content's fingerprint, the level options, the screen's safe-area
    // insets and the saved files of `dataFolder` as they are now (every saves.dat* and
    // engine-prefs.dat*).
    void Begin(std::uint64_t seed, const std::string& contentFolder, const std::string& dataFolder, int level,
               int advanceLevelEvery);
    bool IsRecording() const { return _recording; }

    // The replay up to the last frame stepped, ending in the engine's state hash now. With
    // `markSeconds` > 0 its mark is the first frame of the last that many seconds.
    Replay Snapshot(float markSeconds = 0.0f) const;

private:
    Engine& _engine;
    Replay _replay;
    Replay::Frame _next;
    int _screenWidth = 0;
    int _screenHeight = 0;
    bool _recording = false;
};

// Writes `replay` to `path`; false (said on standard error) when it cannot.
bool SaveReplay(const Replay& replay, const std::string& path);

// Plays the replay file at `path` headless in a fresh engine with its seed and a scratch data folder
// holding its saved files; `start` loads the content and the first scene as the recording's front
// end did (with the replay's level options). Prints "replay: hash H after N frames" and whether it
// is the recording's. Returns the exit code: 0 the same hash; 1 a different one, or the file was
// refused (unreadable, truncated, damaged, or recorded with other content: said why).
int PlayReplayFile(const std::string& path, const std::string& contentFolder,
                   const std::function<bool(Engine& engine, const Replay& replay)>& start);
