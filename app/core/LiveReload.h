#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/core/EngineModule.h"

class Engine;

// The designer's loop in the window: content saved while the game runs is played at once.
//
// It polls the modification times and sizes of every file of the content folder (portable, no file
// system notifications), every kPollSeconds of the frames' unscaled time (a change is taken once the
// file has stayed the same for one poll, so within about half a second of the save), and through Poll() when
// the front end calls it (a paused window, whose frames do not step, still reloads). Each file that changed
// is reloaded, with one log line naming it:
// - a dialogue script (dialogue/**.yarn): compiled; every program asset naming it takes the new
//   program, and every dialogue playing it starts again at the node it was in;
// - a scene (scenes/<Name>.json): when loaded, unloaded and loaded again in place; saved progress
//   lives in the saved stores and assets, which stay;
// - a prefab (prefabs/<Name>.json): read again on its next use, and every loaded scene whose file
//   names it is loaded again;
// - a data asset (assets/**/<Name>.json): its fields read again into the asset (a value that cannot
//   be read keeps the field's value). A new file needs a restart, and is said so.
// A broken edit (a script that does not compile, a file that is not JSON, an asset of another type)
// changes nothing: the last good version plays on, and the problem, with the file, is logged as a
// warning and shown on screen (the `Reload Problem` text of an overlay scene of its own) until the
// next good reload. Warnings, not errors: a broken save halfway through an edit is part of the loop,
// not a fault of the run.
class LiveReload final : public EngineModule {
public:
    static constexpr float kPollSeconds = 0.25f;
    static constexpr const char* kOverlayScene = "Live Reload";
    static constexpr const char* kProblemText = "Reload Problem";

    explicit LiveReload(Engine& engine) : _engine(engine) {}

    std::uint32_t FrameSteps() const override { return StepBit(FrameStep::SceneOperations); }
    void RunFrameStep(FrameStep step) override;

    // Takes the current state of every file of the content folder; later changes reload.
    void Watch();
    bool IsWatching() const { return _watching; }
    // Reloads what changed and has settled since; the number of files reloaded.
    std::size_t Poll();

    // The message shown for the last broken edit; empty when the last reload was good.
    const std::string& problem() const { return _problem; }

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };

    std::unordered_map<std::string, Stamp> Scan() const;
    void Reload(const std::string& file);
    void ReloadScript(const std::string& file);
    void ReloadScene(const std::string& file, const std::string& name);
    void ReloadPrefab(const std::string& file, const std::string& name);
    void ReloadAsset(const std::string& file, const std::string& name);
    void Reloaded(const std::string& file, const std::string& what);
    void Refuse(const std::string& file, const std::string& why);
    void ShowProblem();

    Engine& _engine;
    std::unordered_map<std::string, Stamp> _stamps;
    std::unordered_map<std::string, Stamp> _unsettled;  // changed at the last poll, not yet reloaded
    std::string _problem;
    std::string _problemFile;
    float _sincePoll = 0.0f;
    bool _watching = false;
};
