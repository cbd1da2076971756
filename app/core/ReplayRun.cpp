/*
 * Captures a play as a replay, and plays one back to check that the engine ends in the same state.
 * While recording, the queue listener set by Begin gathers events in `_next`, which RunFrameStep
 * completes at the frame's input step and moves into `_replay`; Snapshot copies that and adds the
 * state hash. PlayReplayFile goes the other way: it rebuilds the starting conditions in a new
 * engine, feeds it the frames one by one and compares its own hash with the stored one. Both sides
 * must set or read the same things in the same order, so a change to one usually needs the other
 * changed too.
 */
#include "app/core/ReplayRun.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/data/DataFolder.h"
#include "engine/data/EngineStateHash.h"
#include "engine/data/SavedStores.h"
#include "engine/input/InputModule.h"
#include "engine/render/Screen.h"

namespace {

// The saved files a play starts from: the stores' files and their backups.
bool IsSavedFileName(const std::string& name) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // with a prefix of "saves.dat", "saves.dat.1" passes and "old-saves.dat" does not.
    return name.rfind(SavedStores::kSavePrefsFile, 0) == 0 ||
           name.rfind(SavedStores::kEnginePrefsFile, 0) == 0;
}

// A replay file larger than this is not read (a replay of hours of play is a few megabytes).
constexpr std::uintmax_t kMaxReplayBytes = 512u << 20;

}  // namespace

ReplayRecorder::~ReplayRecorder() {
    // The listener captures `this`, so it must be gone before the recorder is. A recorder that
    // never began has set no listener and leaves the queue's alone.
    if (auto* input = _engine.FindModule<InputModule>(); input != nullptr && _recording) {
        input->SetQueueListener(nullptr);
    }
}

void ReplayRecorder::Begin(std::uint64_t seed, const std::string& contentFolder,
                           const std::string& dataFolder, int level, int advanceLevelEvery) {
    _replay = {};
    _replay.seed = seed;
    _replay.contentFingerprint = ContentFingerprint(contentFolder);
    _replay.level = level;
    _replay.advanceLevelEvery = advanceLevelEvery;
    const ScreenInsets insets = Screen::safeAreaInsets();
    // PlayReplayFile gives these four to SetSafeAreaInsets by index, so the order here (top,
    // right, bottom, left) must not change on one side only.
    _replay.insets = {insets.top, insets.right, insets.bottom, insets.left};
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields an empty range: the
    // recording then starts with no saved files.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(error) || !IsSavedFileName(name)) {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        // Inserting an empty file sets the fail bit of `bytes`. Both streams are made anew for
        // each file, so that does not reach the next one, and the empty file is kept with no
        // bytes.
        bytes << file.rdbuf();
        _replay.savedFiles.push_back({name, bytes.str()});
    }
    // Directory order is unspecified; sorting makes the same folder give the same list.
    std::sort(_replay.savedFiles.begin(), _replay.savedFiles.end(),
              [](const Replay::SavedFile& a, const Replay::SavedFile& b) { return a.name < b.name; });
    _engine.Module<InputModule>().SetQueueListener(
        [this](const InputEvent& event) { _next.events.push_back(event); });
    _recording = true;
}

void ReplayRecorder::RunFrameStep(FrameStep step) {
    if (step != FrameStep::Input || !_recording) {
        return;
    }
    // The events queued since the last frame's input step are this frame's, whether the front end
    // queued them between frames or the game during the last one: a replay queues them before this
    // frame and the snapshot sees them in the same frame as it did.
    if (Screen::width() != _screenWidth || Screen::height() != _screenHeight) {
        // The remembered size starts at 0 x 0, so the first frame carries the real size. Later
        // frames carry one only after a change, and PlayReplayFile sets the resolution only where
        // the width is above 0.
        _screenWidth = Screen::width();
        _screenHeight = Screen::height();
        _next.screenWidth = _screenWidth;
        _next.screenHeight = _screenHeight;
    }
    // Playback passes this value straight to Engine::Step, so the unscaled length is the one to
    // keep.
    _next.seconds = _engine.time().unscaledDeltaTime;
    _replay.frames.push_back(std::move(_next));
    // A moved-from frame has no promised contents; the reset keeps this frame's events and size
    // out of the next one.
    _next = {};
}

Replay ReplayRecorder::Snapshot(float markSeconds) const {
    Replay replay = _replay;
    // The hash must belong to the state after the last frame in the copy, as playback compares
    // after its last frame. Events waiting in `_next` are left out, since their frame has not
    // stepped.
    replay.stateHash = EngineStateHash(_engine);
    if (markSeconds > 0.0f) {
        // Summed in double: a float sum of an hour of frames drifts by frames.
        double seconds = 0.0;
        // Walks back from the end, adding lengths until they reach `markSeconds`. With ten frames
        // of 0.5 s and 2 seconds asked, frames 9 to 6 are added and the mark is 6; a shorter play
        // is marked from frame 0.
        std::int64_t mark = static_cast<std::int64_t>(replay.frames.size());
        while (mark > 0 && seconds < static_cast<double>(markSeconds)) {
            seconds += static_cast<double>(replay.frames[static_cast<std::size_t>(--mark)].seconds);
        }
        replay.mark = mark;
    }
    return replay;
}

bool SaveReplay(const Replay& replay, const std::string& path) {
    const std::string text = WriteReplay(replay);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so a full disk may show only here. A failed open or
    // write also leaves the stream failed, and the one test below catches all three.
    file.close();
    if (!file) {
        std::fprintf(stderr, "pactum: cannot write the replay %s\n", path.c_str());
        return false;
    }
    return true;
}

int PlayReplayFile(const std::string& path, const std::string& contentFolder,
                   const std::function<bool(Engine& engine, const Replay& replay)>& start) {
    std::error_code error;
    // The size is checked before the whole file is taken into memory; a file of exactly
    // kMaxReplayBytes, 536870912 bytes, still passes.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxReplayBytes) {
        std::fprintf(stderr, "pactum: cannot read the replay %s%s\n", path.c_str(),
                     error ? (": " + error.message()).c_str() : ": it is too large");
        return 1;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string why;
    std::optional<Replay> replay = ReadReplay(text.str(), why);
    if (!replay) {
        std::fprintf(stderr, "pactum: the replay %s is refused: %s\n", path.c_str(), why.c_str());
        return 1;
    }
    const std::uint64_t fingerprint = ContentFingerprint(contentFolder);
    if (fingerprint != replay->contentFingerprint) {
        std::fprintf(stderr,
                     "pactum: the replay %s was recorded with other content (fingerprint %016" PRIx64
                     ", this content %016" PRIx64 "): it would not play the same, so it is refused\n",
                     path.c_str(), replay->contentFingerprint, fingerprint);
        return 1;
    }
    // Declared before the engine, so it is destroyed after it and outlives the stores that are
    // given its path.
    ScratchDataFolder data("pactum-replay");
    for (const Replay::SavedFile& saved : replay->savedFiles) {
        std::ofstream out(data.path() + "/" + saved.name, std::ios::binary);
        out.write(saved.bytes.data(), static_cast<std::streamsize>(saved.bytes.size()));
    }
    Engine engine(replay->seed);
    Screen::SetSafeAreaInsets({replay->insets[0], replay->insets[1], replay->insets[2], replay->insets[3]});
    // The seed, the insets and the data folder are all in place before `start` runs, so the first
    // scene is loaded under the recording's conditions.
    engine.Module<SavedStores>().SetDataFolder(data.path());
    if (!start(engine, *replay)) {
        return 1;
    }
    InputModule& input = engine.Module<InputModule>();
    for (std::size_t frame = 0; frame < replay->frames.size(); ++frame) {
        const Replay::Frame& next = replay->frames[frame];
        // Printed before the marked frame steps. A mark equal to the frame count is never reached,
        // so nothing is printed for it.
        if (static_cast<std::int64_t>(frame) == replay->mark) {
            std::printf("replay: frame %zu: the marked part begins\n", frame);
        }
        if (next.screenWidth > 0) {
            Screen::SetResolution(next.screenWidth, next.screenHeight);
        }
        for (const InputEvent& event : next.events) {
            input.Queue(event);
        }
        engine.Step(next.seconds);
    }
    // Nothing may step or change the engine between the last frame and this hash, or a faithful
    // replay would compare as different.
    const std::uint64_t hash = EngineStateHash(engine);
    const bool same = hash == replay->stateHash;
    std::printf("replay: hash %016" PRIx64 " after %zu frames, %s\n", hash, replay->frames.size(),
                same ? "the same as the recording" : "NOT the recording's");
    if (!same) {
        std::fprintf(stderr,
                     "pactum: the replay ended in another state than the recording (%016" PRIx64 ")\n",
                     replay->stateHash);
    }
    std::fflush(stdout);
    return same ? 0 : 1;
}
