#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scenes/SceneManager.h"

#include "game/levels/LevelsRegistration.h"

#include "tests/support/TestEngine.h"

// A content folder of the test's own, inside the engine's temporary data folder, with the level
// flow's types registered: tests write the scenes they load with WriteScene.
class LevelFlowContent {
public:
    explicit LevelFlowContent(TestEngine& engine)
        : _engine(engine), _root(engine.dataFolder() + "/content"), scenes(engine.Module<SceneManager>()) {
        std::filesystem::create_directories(_root + "/scenes");
        engine.Module<TypeRegistry>().Use(&RegisterLevelsTypes);
        engine.Module<Resources>().SetContentRoot(_root);
    }

    // Writes scenes/<name>.json; `objects` is the JSON list of root objects.
    void WriteScene(const std::string& name, const std::string& objects = R"([{"name": "Root"}])") const {
        std::ofstream(_root + "/scenes/" + name + ".json") << R"({"objects": )" << objects << "}";
    }

    // Loads a scene and steps until it is activated.
    Scene& LoadNow(const std::string& name) {
        auto load = scenes.LoadSceneAsync(name);
        while (load && !load->isDone()) {
            _engine.StepFrames(1);
        }
        return *scenes.GetSceneByName(name);
    }

    bool IsLoaded(const std::string& name) const { return scenes.GetSceneByName(name) != nullptr; }

private:
    TestEngine& _engine;
    std::string _root;

public:
    SceneManager& scenes;
};
