#pragma once

#include <string>

#include "tests/window/WindowFixture.h"

// A window test on the game's real content, readied as the front ends ready it (LoadGameContent:
// types, assets, the publisher's objects); then the game starts as they start it (StartGame) or
// one scene of content/scenes is shown on its own (LoadScene).
class ContentWindowTest : public WindowTest {
protected:
    void SetUp() override;
    // The front ends' start of play from here: the first scene, stepped until it is loaded.
    void StartGame();
    // Loads a content scene additively and steps until it is loaded (fails the test otherwise).
    void LoadScene(const std::string& name);
    // Where a shown object's world position is on the screen (fails when it is not shown).
    glm::vec2 ScreenPointOf(const std::string& name) const;

private:
    // Steps until the scene is loaded and active (fails the test otherwise).
    void AwaitScene(const std::string& name);
};
