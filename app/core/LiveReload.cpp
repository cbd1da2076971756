/*
 * Finds content files that changed on disk and applies them to the running game. Each poll
 * compares a fresh scan of times and sizes with the last one, holds a changed file back until it
 * stops changing, and then passes it to the reloader for its extension or folder. The reloaders
 * report through Reloaded or Refuse, which log the outcome and keep the single current problem,
 * and ShowProblem puts that on an overlay scene built when first needed. Watch has to run first:
 * until then polls do nothing.
 */
#include "app/core/LiveReload.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldReader.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/DialogueRunner.h"
#include "engine/dialogue/YarnProgram.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Text.h"

namespace {

namespace fs = std::filesystem;

// The overlay that shows a broken edit: a dark band across the top of the screen, above every other
// canvas, with the message in a small font.
constexpr const char* kOverlay = R"({"objects": [{"name": "Live Reload Canvas", "components": [
  {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [0, 0], "_sizeDelta": [1080, 1920],
   "_anchoredPosition": [540, 960], "_pivot": [0.5, 0.5]}},
  {"type": "Canvas", "fields": {"_renderMode": "ScreenSpaceOverlay", "_sortingOrder": 32000}},
  {"type": "CanvasScaler", "fields": {"_uiScaleMode": "ScaleWithScreenSize", "_referenceResolution": [1080, 1920],
   "_matchWidthOrHeight": 0.5}}],
 "children": [{"name": "Reload Problem Band", "components": [
   {"type": "RectTransform", "fields": {"_anchorMin": [0, 1], "_anchorMax": [1, 1], "_sizeDelta": [0, 360],
    "_anchoredPosition": [0, -180], "_pivot": [0.5, 0.5]}},
   {"type": "Image", "fields": {"_color": "#200810E8", "_raycastTarget": false}}],
  "children": [{"name": "Reload Problem", "components": [
   {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [-48, -32],
    "_anchoredPosition": [0, 0], "_pivot": [0.5, 0.5]}},
   {"type": "Text", "fields": {"_text": "", "_fontSize": 30, "_color": "#FFD0D0", "_alignment": "UpperLeft",
    "_raycastTarget": false}}]}]}]}]})";

std::string Stem(const std::string& file) {
    return fs::path(file).stem().string();
}

// A search from position 0 backwards can only match at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool EndsWith(const std::string& text, const char* suffix) {
    const std::string_view end(suffix);
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Gathers the components before the caller acts on any of them, so its changes cannot upset the
// walk through the scenes. The pointers are good only while those scenes stay loaded.
template <class T>
std::vector<T*> ComponentsOfEveryScene(Engine& engine) {
    std::vector<T*> found;
    for (const auto& scene : engine.scenes()) {
        for (const auto& root : scene->rootObjects()) {
            for (T* component : root->GetComponentsInChildren<T>(true)) {
                found.push_back(component);
            }
        }
    }
    return found;
}

}  // namespace

void LiveReload::Watch() {
    // This scan is the baseline. Without it every file would look new at the first poll and be
    // reloaded at the second.
    _stamps = Scan();
    _watching = true;
}

void LiveReload::RunFrameStep(FrameStep step) {
    // Reloading unloads and loads scenes, so polling is kept to the frame step for scene
    // operations.
    if (step != FrameStep::SceneOperations || !_watching) {
        return;
    }
    _sincePoll += _engine.time().unscaledDeltaTime;
    if (_sincePoll >= kPollSeconds) {
        Poll();
    }
}

std::unordered_map<std::string, LiveReload::Stamp> LiveReload::Scan() const {
    std::unordered_map<std::string, Stamp> stamps;
    const fs::path root(_engine.Module<Resources>().contentRoot());
    std::error_code error;
    // The error_code forms keep a file or folder that vanishes during the walk from throwing; an
    // error in the walk itself ends it with the files found so far.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) {
            continue;
        }
        Stamp stamp{it->last_write_time(fileError), it->file_size(fileError)};
        // A file whose size cannot be read is left out, so the next scan that does read it treats
        // it as new.
        if (!fileError) {
            // Keys are relative to the content folder with forward slashes on every platform. The
            // folder tests in Reload and the comparison with `_script` depend on that form.
            stamps.emplace(it->path().lexically_relative(root).generic_string(), stamp);
        }
    }
    return stamps;
}

std::size_t LiveReload::Poll() {
    // Also restarts the count when the front end calls Poll itself, which puts off the next timed
    // poll.
    _sincePoll = 0.0f;
    if (!_watching) {
        return 0;
    }
    // A file is reloaded once it has changed and then stayed the same for one poll: an editor that
    // writes in place is caught between emptying the file and filling it again otherwise.
    std::unordered_map<std::string, Stamp> now = Scan();
    std::vector<std::string> changed;
    // Example: a save seen at poll 1 differs from the old stamp and is marked unsettled. If poll 2
    // finds the same stamp, the file is reloaded; if it was written again, it stays unsettled
    // until poll 3 at the earliest. A deleted file is not in `now`, so deletion reloads nothing.
    for (const auto& [file, stamp] : now) {
        const auto before = _stamps.find(file);
        const bool differs = before == _stamps.end() || !(before->second == stamp);
        const auto pending = _unsettled.find(file);
        if (differs) {
            _unsettled[file] = stamp;
        } else if (pending != _unsettled.end()) {
            _unsettled.erase(pending);
            changed.push_back(file);
        }
    }
    // The baseline moves at every poll, for unsettled files too. Against an older baseline they
    // would go on differing and never settle.
    _stamps = std::move(now);
    // Scripts and assets before scenes, so a scene loaded again sees both new.
    std::sort(changed.begin(), changed.end(), [](const std::string& a, const std::string& b) {
        const auto rank = [](const std::string& file) {
            return StartsWith(file, "scenes/") ? 1 : 0;
        };
        // Files of equal rank go by name, so the order does not depend on how the hash map
        // iterates.
        return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    for (const std::string& file : changed) {
        Reload(file);
    }
    // Counts the settled files handed to Reload, including those it passes over or refuses.
    return changed.size();
}

void LiveReload::Reload(const std::string& file) {
    // A script is known by its extension in whatever folder it lies. JSON files go by their top
    // folder, and one in a folder not listed here is passed over without a log line.
    if (EndsWith(file, ".yarn")) {
        ReloadScript(file);
    } else if (!EndsWith(file, ".json") || file.find('/') == std::string::npos) {
        return;  // notes, the schema, fonts and pictures: nothing that plays
    } else if (StartsWith(file, "scenes/")) {
        ReloadScene(file, Stem(file));
    } else if (StartsWith(file, "prefabs/")) {
        ReloadPrefab(file, Stem(file));
    } else if (StartsWith(file, "assets/")) {
        ReloadAsset(file, Stem(file));
    }
}

void LiveReload::ReloadScript(const std::string& file) {
    const std::optional<std::string> text = _engine.Module<Resources>().LoadText(file);
    if (!text) {
        return Refuse(file, "it cannot be read");
    }
    // Compiled here first, so a broken script is refused before an asset or a running dialogue is
    // touched. The matching assets then compile the same text for themselves.
    Yarn::CompileResult compiled = Yarn::Compiler::Compile(file, *text);
    if (compiled.program == nullptr) {
        std::string errors;
        for (const Yarn::Diagnostic& diagnostic : compiled.diagnostics) {
            if (diagnostic.severity == Yarn::Severity::Error) {
                errors += (errors.empty() ? "" : "\n") + diagnostic.Format();
            }
        }
        return Refuse(file, errors);
    }
    int programs = 0;
    for (const auto& asset : _engine.Module<AssetDatabase>().assets()) {
        auto* program = dynamic_cast<Yarn::YarnProgram*>(asset.get());
        // The order of the tests matters: CompileSource changes the asset, so it may run only once
        // `_script` is known to name this file.
        if (program != nullptr && program->_script == file && program->CompileSource(file, *text)) {
            ++programs;
        }
    }
    int restarted = 0;
    for (Yarn::DialogueRunner* runner : ComponentsOfEveryScene<Yarn::DialogueRunner>(_engine)) {
        // Runners get the program compiled above rather than an asset's copy; those that return
        // false are not counted as restarted.
        restarted += runner->ReplaceProgram(file, compiled.program) ? 1 : 0;
    }
    Reloaded(file,
             std::to_string(programs) + " program" + (programs == 1 ? "" : "s") +
                 (restarted > 0 ? ", " + std::to_string(restarted) + " running dialogue restarted at its node"
                                : ""));
}

void LiveReload::ReloadScene(const std::string& file, const std::string& name) {
    // A scene that is not loaded has nothing to replace, so its new text is not parsed here.
    Scene* scene = _engine.FindScene(name);
    if (scene == nullptr) {
        return Reloaded(file, "not loaded now: it loads from the new file next time");
    }
    // This builder only parses and is never asked to build. It finds a bad file while the old
    // scene is still there, so the scene is unloaded only when its replacement can be read.
    SceneBuilder check(_engine, file);
    const std::optional<std::string> text = _engine.Module<Resources>().LoadText(file);
    if (!text || !check.ParseText(*text)) {
        return Refuse(file, "it is not a scene file the game can read (see the log)");
    }
    // `scene` must not be used after this; the load request goes by name.
    _engine.UnloadScene(*scene);
    _engine.Module<SceneManager>().LoadSceneAsync(name);
    Reloaded(file, "loaded again in place");
}

void LiveReload::ReloadPrefab(const std::string& file, const std::string& name) {
    if (!_engine.Module<Resources>().LoadJson(file)) {
        return Refuse(file, "it is not JSON (see the log)");
    }
    // Forgotten only after the new file has proved to be JSON, so a broken edit leaves the library
    // as it was.
    _engine.Module<PrefabLibrary>().Forget(name);
    // Names rather than Scene pointers, collected before the first reload: ReloadScene unloads
    // scenes, which would change the list this loop walks.
    std::vector<std::string> scenes;
    // The quotes make it a whole-string match: BakerView is not found inside "OldBakerView". It is
    // a plain text search, so an object that merely has the same name also makes its scene load
    // again.
    const std::string quoted = "\"" + name + "\"";
    for (const auto& scene : _engine.scenes()) {
        const std::optional<std::string> text =
            _engine.Module<Resources>().LoadText("scenes/" + scene->Name() + ".json");
        if (text && text->find(quoted) != std::string::npos) {
            scenes.push_back(scene->Name());
        }
    }
    Reloaded(file, scenes.empty() ? "read again on its next use" : "its scenes load again");
    for (const std::string& scene : scenes) {
        ReloadScene("scenes/" + scene + ".json", scene);
    }
}

void LiveReload::ReloadAsset(const std::string& file, const std::string& name) {
    // Assets are found by file stem alone, so subfolders of assets/ play no part in the name.
    Asset* asset = _engine.Module<AssetDatabase>().Find<Asset>(name);
    if (asset == nullptr) {
        return Refuse(file, "a new asset is created when the game starts: restart to add it");
    }
    const std::optional<nlohmann::json> document = _engine.Module<Resources>().LoadJson(file);
    const TypeRegistry& registry = _engine.Module<TypeRegistry>();
    const TypeInfo* type = registry.TypeOf(*asset);
    if (!document || !document->is_object() || type == nullptr) {
        return Refuse(file, "it is not an asset file the game can read (see the log)");
    }
    if (document->value("type", std::string()) != type->name) {
        return Refuse(file, "the asset '" + name + "' is a " + type->name + "; another type needs a restart");
    }
    const auto fields = document->find("fields");
    // A file without `fields` still counts as a good reload and changes nothing.
    if (fields != document->end()) {
        FieldReader reader(_engine, file);
        reader.SetObjectPath(name);
        // Writes into the existing asset object rather than a new one, so whatever points to the
        // asset sees the new values.
        reader.ReadFields(*asset, *type, *fields);
        if (reader.errorCount() > 0) {
            // Unlike the other refusals, this one comes after the asset was written: the fields
            // that could be read already have their new values.
            return Refuse(file, "some fields cannot be read and keep their values (see the log)");
        }
    }
    Reloaded(file, "fields read again");
}

void LiveReload::Reloaded(const std::string& file, const std::string& what) {
    Log::Info("LiveReload: reloaded " + file + " (" + what + ")");
    // One problem is kept at a time. While Baker.yarn is broken, a good reload of another file
    // leaves its message up; a good reload of Baker.yarn takes it down, and a newer refusal
    // replaces it.
    if (file == _problemFile || _problemFile.empty()) {
        _problem.clear();
        _problemFile.clear();
        ShowProblem();
    }
}

void LiveReload::Refuse(const std::string& file, const std::string& why) {
    _problemFile = file;
    _problem = file + " is not reloaded, the last good version plays on:\n" + why;
    Log::Warning("LiveReload: " + _problem);
    ShowProblem();
}

void LiveReload::ShowProblem() {
    // Looked up by name each time instead of kept as a pointer, so an overlay that has been
    // unloaded is simply built again.
    Scene* overlay = _engine.FindScene(kOverlayScene);
    if (overlay == nullptr) {
        // With no problem to show and no overlay yet, none is built.
        if (_problem.empty()) {
            return;
        }
        overlay = &_engine.CreateScene(kOverlayScene, false);
        SceneBuilder builder(_engine, "(live reload overlay)");
        if (builder.ParseText(kOverlay)) {
            builder.BuildAll(*overlay);
        }
        // Activated only once its objects are built.
        overlay->Activate();
    }
    GameObject* root = overlay->rootObjects().empty() ? nullptr : overlay->rootObjects().front().get();
    // The scene has no root object when the overlay's text did not parse.
    if (root == nullptr) {
        return;
    }
    // With no problem left the root is switched off and the scene stays loaded, ready for the next
    // message.
    root->SetActive(!_problem.empty());
    for (Text* text : root->GetComponentsInChildren<Text>(true)) {
        text->SetText(_problem);
    }
}
