#pragma once

#include <string>

#include "tests/window/WindowFixture.h"

// A window test on the game's real content: assets loaded, then one scene of content/scenes.
class ContentWindowTest : public WindowTest {
protected:
    void SetUp() override;
    // Loads a content scene additively and steps until it is loaded (fails the test otherwise).
    void LoadScene(const std::string& name);
    // Where a shown object's world position is on the screen (fails when it is not shown).
    glm::vec2 ScreenPointOf(const std::string& name) const;
};
