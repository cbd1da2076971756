/*
 * Prepares the window fixture with the game's content and types, and gives tests a way to load a
 * scene and find its objects on the screen. The content root and the types are set before the
 * assets load.
 */
#include "tests/window/ContentLook.h"

#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameRegistration.h"

#include "driver/ScreenReader.h"

void ContentWindowTest::SetUp() {
    WindowTest::SetUp();
    engine.Module<Resources>().SetContentRoot(PACTUM_CONTENT_DIR);
    engine.Module<TypeRegistry>().Use(&RegisterGameTypes);
    AssetLoader::LoadAll(engine);
}

void ContentWindowTest::LoadScene(const std::string& name) {
    engine.Module<SceneManager>().LoadSceneAsync(name);
    const auto loaded = [&] {
        return engine.FindScene(name) != nullptr && engine.FindScene(name)->isActivated();
    };
    // Waits at most 60 steps, one second of game time, and stops early once the scene is both
    // found and activated.
    for (int i = 0; i < 60 && !loaded(); ++i) {
        engine.Step(TestEngine::kStep);
    }
    ASSERT_TRUE(loaded()) << name << " did not load";
    engine.Step(TestEngine::kStep);
}

glm::vec2 ContentWindowTest::ScreenPointOf(const std::string& name) const {
    const std::optional<glm::vec2> point =
        ScreenReader(const_cast<TestEngine&>(engine)).ScreenPointOfWorldObject(name);
    EXPECT_TRUE(point.has_value()) << name << " is not on the screen";
    // The failure is already recorded; a point far off the screen lets the caller go on.
    return point.value_or(glm::vec2(-1000.0f));
}
