/*
 * Plays the real game on each phone screen up to the opening close-up, then tries each character
 * look in each camera shot and checks that the head lands in the free band of the screen. The
 * looks and shots are gathered from the content folders, so a new prefab or script command is
 * covered without a change here. For each pair the view is swapped or kept, the camera is cut to
 * the shot and left to settle, and points of the head are projected to pixels.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"
#include "game/world/CameraController.h"
#include "game/world/CharacterViewController.h"

#include "driver/PlayerDriver.h"
#include "tests/content/GameOnPhone.h"
#include "tests/content/ScreenTour.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// Every shot the dialogue scripts switch to (<<camera_state NAME ...>>), read from the scripts.
std::set<std::string> ShotsTheScriptsName() {
    // A set, so a shot named in several scripts is tested once.
    std::set<std::string> shots;
    // The captured name ends at the first character that is neither a letter nor an underscore, so
    // later arguments of the command stay out of it.
    const std::regex command(R"(<<\s*camera_state\s+([A-Za-z_]+))");
    for (const auto& entry : fs::recursive_directory_iterator(PACTUM_SOURCE_DIR "/content/dialogue")) {
        if (entry.path().extension() != ".yarn") {
            continue;
        }
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), command), end; it != end; ++it) {
            std::string shot = (*it)[1];
            // Lower case makes two spellings of one shot a single entry. The lambda takes unsigned
            // char because tolower is undefined for negative values, which a plain char can hold.
            std::transform(shot.begin(), shot.end(), shot.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            shots.insert(shot);
        }
    }
    return shots;
}

// Every character look: the view templates (prefabs named ...View).
std::vector<std::string> CharacterLooks() {
    std::vector<std::string> looks;
    for (const auto& entry : fs::directory_iterator(PACTUM_SOURCE_DIR "/content/prefabs")) {
        const std::string name = entry.path().stem().string();
        // The length test leaves out a file named just View, which has no character name before
        // the suffix.
        if (name.size() > 4 && name.ends_with("View")) {
            looks.push_back(name);
        }
    }
    // Directory order is unspecified; sorting runs the looks in the same order each time.
    std::sort(looks.begin(), looks.end());
    return looks;
}

class DialogueFramingTest : public ::testing::TestWithParam<PhoneScreen> {};

// In every shot the scripts use, every character's head is seen whole in the part of the screen
// the dialogue's interface leaves free: above the chat, below the evil meter and the objective.
TEST_P(DialogueFramingTest, EveryShotShowsEveryLooksHeadInTheFreePartOfTheScreen) {
    const PhoneScreen& phone = GetParam();
    GameOnPhone game(phone);
    TestEngine& engine = game.engine;
    PlayerDriver& driver = game.driver;
    const ScreenReader& screen = driver.screen();
    ASSERT_TRUE(driver.StepUntil([&] { return screen.IsShown("Close-up") && screen.IsShown("Chat"); }, 600,
                                 "the opening dialogue's close-up"));
    // The camera comes from the level to the close-up; the shots are judged once it is there.
    const auto cameraAtRest = [&] {
        // Each check advances the game a frame itself and compares the camera's position before
        // and after. Having no camera counts as not at rest, so the wait goes on.
        Camera* camera = screen.RenderingCamera();
        const glm::vec3 before = camera != nullptr ? camera->transform().position() : glm::vec3(0.0f);
        driver.Step();
        return camera != nullptr && glm::distance(before, camera->transform().position()) < 1e-4f;
    };
    ASSERT_TRUE(driver.StepUntil(cameraAtRest, 600, "the camera to come to rest on the close-up"));

    GameObject* closeUp = screen.FindObject("Close-up");
    GameObject* cameras = screen.FindObject("Dialogue Cameras");
    ASSERT_TRUE(closeUp != nullptr && cameras != nullptr);
    auto* views = closeUp->GetComponent<CharacterViewController>();
    auto* director = cameras->GetComponent<CameraController>();
    ASSERT_TRUE(views != nullptr && director != nullptr);

    // The free part: between the chat's top and the lowest of the meter and the objective.
    const auto chat = screen.ScreenRectOfUi(*screen.FindObject("Chat"));
    const auto meter = screen.ScreenRectOfUi(*screen.FindObject("Evil Meter"));
    const auto objective = screen.ScreenRectOfUi(*screen.FindObject("Objective"));
    ASSERT_TRUE(chat && meter && objective);
    // Screen y grows upward here, so the chat's upper edge is its max.y and the lower edges of the
    // other two are their min.y. With the chat up to 900, the meter from 1700 and the objective
    // from 1650, the free part runs from 900 to 1650.
    const float freeBottom = chat->max.y;
    const float freeTop = std::min(meter->min.y, objective->min.y);
    ASSERT_GT(freeTop, freeBottom);

    const std::set<std::string> shots = ShotsTheScriptsName();
    // Minimum counts for shots here and looks below keep the test from passing with little or
    // nothing checked when a folder scan finds too few names.
    ASSERT_GE(shots.size(), 2u);
    const std::vector<std::string> looks = CharacterLooks();
    ASSERT_GE(looks.size(), 10u);
    for (const std::string& look : looks) {
        Prefab* prefab = engine.Module<PrefabLibrary>().Load(look);
        ASSERT_NE(prefab, nullptr) << look;
        views->SetCharacterViewPrefab(prefab);
        for (const std::string& shot : shots) {
            SCOPED_TRACE(look + " in the " + shot + " shot on " + phone.name);
            const std::string parameters[] = {shot, "Cut"};
            // The callback is empty because the end of the cut is judged by the camera's movement
            // in the wait below.
            director->CameraTransitionTo(parameters, [] {});
            ASSERT_TRUE(driver.StepUntil(cameraAtRest, 120, "the camera to cut to the " + shot + " shot"));
            CharacterView* view = views->CurrentInstance();
            ASSERT_NE(view, nullptr);
            Transform* head = view->transform().Find("Head");
            ASSERT_NE(head, nullptr) << look << " has no Head";
            Camera* camera = screen.RenderingCamera();
            ASSERT_NE(camera, nullptr);
            // The head is a ball: its centre and its top and bottom (a radius up and down).
            const float radius = 0.5f * head->lossyScale().y;
            const glm::vec3 centre = head->position();
            const float width = static_cast<float>(Screen::width());
            for (const float dy : {-radius, 0.0f, radius}) {
                const glm::vec3 p = camera->WorldToScreenPoint(centre + glm::vec3(0.0f, dy, 0.0f));
                // A positive z means the point is in front of the camera; one behind it could
                // still project to x and y within the limits.
                EXPECT_GT(p.z, 0.0f);
                EXPECT_TRUE(p.y > freeBottom && p.y < freeTop && p.x > 0.0f && p.x < width)
                    << "a point of the head at height " << dy << " is seen at (" << p.x << ", " << p.y
                    << ") px; the free part runs from y " << freeBottom << " to " << freeTop << " and x 0 to "
                    << width;
            }
        }
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(engine.Errors().empty()) << engine.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Phones, DialogueFramingTest, ::testing::ValuesIn(PhoneScreens()), PhoneTestName);

}  // namespace
