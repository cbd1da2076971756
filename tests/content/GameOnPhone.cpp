/*
 * Sets up the real game on a chosen phone screen and supplies the answers and helpers that content
 * tests share to play it. The constructor prepares screen and content, then requests Boot unless
 * the caller wants to do so later through Start. ReachLevelOne comes next, followed by
 * PlayOpening, which answers the dialogue that level one opens with.
 */
#include "tests/content/GameOnPhone.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"
#include "game/world/ConstrainInBounds.h"

GameOnPhone::GameOnPhone(const PhoneScreen& phone, bool startNow) : driver(engine), chat(driver) {
    driver.SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    // The screen is set before Boot is requested, so the first scene already meets this phone's
    // size and insets.
    Screen::SetResolution(phone.width, phone.height);
    Screen::SetPixelRatio(phone.pixelRatio);
    Screen::SetSafeAreaInsets(phone.insets);
    LoadGameContent(engine, PACTUM_SOURCE_DIR "/content");
    if (startNow) {
        Start();
    }
}

void GameOnPhone::Start() {
    engine.Module<SceneManager>().LoadSceneAsync("Boot");
}

bool GameOnPhone::ReachLevelOne() {
    return static_cast<bool>(
        driver.StepUntil([&] { return driver.screen().TextOf("Character Counter") == "0/3"; }, 600,
                         "level 1 with its counter at 0/3"));
}

bool GameOnPhone::PlayOpening() {
    ChatReader::Playthrough opening;
    opening.answers = OpeningAnswers();
    return static_cast<bool>(chat.PlayDialogue(opening));
}

const std::vector<std::string>& OpeningAnswers() {
    static const std::vector<std::string> answers = {"Who are you?", "Sounds fair.", "When do I start?"};
    return answers;
}

const std::vector<CharacterWay>& LevelOneCharacters() {
    static const std::vector<CharacterWay> characters = {
        {"Baker", {"I can make it rise.", "Yes, and?", "His loaves could burn."}},
        {"Guard", {"Want some excitement?", "Adventure, glory, a cape."}},
        {"Fisher", {"I could fill your nets.", "Your soul, but later.", "Enjoy the fish."}},
    };
    return characters;
}

std::string PhoneTestName(const ::testing::TestParamInfo<PhoneScreen>& phone) {
    std::string name = phone.param.name;
    // Test names may hold only letters, digits and underscores, so both characters are replaced.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '@' || c == '.'; }, '_');
    return name;
}

const Bounds* PlayerPlayfield(const ScreenReader& screen) {
    GameObject* player = screen.FindObject("World/Player");
    const auto* constrain = player ? player->GetComponent<ConstrainInBounds>() : nullptr;
    // The pointer leads into the player's own component, so it must not be kept after that
    // component is destroyed.
    return constrain ? &constrain->_bounds : nullptr;
}
