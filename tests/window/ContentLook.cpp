/*
 * Readies the game's real content on top of the window fixture, then steps the engine by hand
 * until the wanted scene is active, so a test body starts from a loaded scene.
 */
#include "tests/window/ContentLook.h"

#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"

#include "app/core/FrontEndCore.h"
#include "driver/ScreenReader.h"

void ContentWindowTest::SetUp() {
    WindowTest::SetUp();
    LoadGameContent(engine, PACTUM_CONTENT_DIR);
}

void ContentWindowTest::StartGame() {
    StartFirstScene(engine);
    AwaitScene(kFirstScene);
}

void ContentWindowTest::LoadScene(const std::string& name) {
    engine.Module<SceneManager>().LoadSceneAsync(name);
    AwaitScene(name);
}

void ContentWindowTest::AwaitScene(const std::string& name) {
    const auto loaded = [&] {
        return engine.FindScene(name) != nullptr && engine.FindScene(name)->isActivated();
    };
    // The condition is tested before each step, so an active scene costs none; the limit is 60
    // steps, one second at kStep.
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
    // EXPECT lets the test run on, so a missing object still yields a point, (-1000, -1000).
    return point.value_or(glm::vec2(-1000.0f));
}
