#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneBuilder.h"

// Builds `text` as the content file scenes/<name>.json into a new scene, then activates it;
// `beforeActivation` may add what content cannot name.
inline Scene& BuildScene(Engine& engine, const std::string& name, const std::string& text,
                         const std::function<void(Scene&)>& beforeActivation = {}) {
    Scene& scene = engine.CreateScene(name, false);
    SceneBuilder builder(engine, "scenes/" + name + ".json");
    if (builder.ParseText(text)) {
        builder.BuildAll(scene);
    }
    if (beforeActivation) {
        beforeActivation(scene);
    }
    scene.Activate();
    return scene;
}

// Builds the content file scenes/<name>.json of the engine's content root.
inline Scene& BuildSceneFile(Engine& engine, const std::string& name) {
    return BuildScene(engine, name,
                      engine.Module<Resources>().LoadText("scenes/" + name + ".json").value_or(""));
}
