#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/DataFolder.h"

// A fresh engine for one test: its log is captured (and not echoed), frames step at a fixed
// 1/60 s, a scene named "Test" is ready for objects, and the saved stores live in a temporary
// folder of its own (removed at the end), so no test writes to the user's data folder. A test
// that needs saves to outlive the engine points the stores at its own folder with
// Module<SavedStores>().SetDataFolder().
class TestEngine : public Engine {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit TestEngine(std::uint64_t seed = 1);
    ~TestEngine();

    Scene& scene() { return *_scene; }
    GameObject& Create(std::string name, GameObject* parent = nullptr) {
        return _scene->CreateGameObject(std::move(name), parent);
    }

    void StepFrames(int frames, float dt = kStep) {
        for (int i = 0; i < frames; ++i) {
            Step(dt);
        }
    }

    std::vector<std::string> Errors() const { return _logRef.Messages(LogLevel::Error); }
    std::vector<std::string> Warnings() const { return _logRef.Messages(LogLevel::Warning); }
    void ClearLog() { _logRef.Clear(); }

    const std::string& dataFolder() const { return _dataFolder.path(); }

private:
    Log& _logRef;
    ScratchDataFolder _dataFolder{"pactum-engine"};  // removed after the destructor has saved
    Scene* _scene;
};
