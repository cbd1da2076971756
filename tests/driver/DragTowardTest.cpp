/*
 * Walks a joystick-driven player through a small scene with PlayerDriver::DragToward and checks
 * how far from the target it stops, and what is reported when it cannot get there. The fixture's
 * constructor builds the camera, input module and player; a test then adds named places and drags
 * toward them by name. A failure arrives twice, in the returned DriverResult and through the
 * handler that fills the failures list.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/Screen.h"

#include "game/world/CustomInputModule.h"
#include "game/world/PlayerMovement.h"

#include "driver/PlayerDriver.h"
#include "tests/support/TestEngine.h"

namespace {

// A player walked by the joystick under a camera that looks down at the ground from behind, as the
// levels' camera does, and a few places to walk to.
class DragTowardTest : public ::testing::Test {
protected:
    DragTowardTest() : driver(engine) {
        driver.SetFailureHandler([this](const std::string& message) { failures.push_back(message); });
        GameObject& cameraObject = engine.Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0, 9, -9});
        cameraObject.transform().SetEulerAngles({40, 0, 0});
        camera = &cameraObject.AddComponent<Camera>();
        engine.Create("EventSystem", &cameraObject).AddComponent<CustomInputModule>();

        GameObject& player = engine.Create("Player");
        // The player stays inactive until _camera is set, so the movement component is first
        // active with its camera already in place.
        player.SetActive(false);
        auto& movement = player.AddComponent<PlayerMovement>();
        movement._camera = CameraReference(Handle<Camera>(*camera));
        player.SetActive(true);
    }

    GameObject& Place(const std::string& name, glm::vec3 position) {
        GameObject& object = engine.Create(name);
        object.transform().SetPosition(position);
        return object;
    }
    // Both objects must be shown, because the optional positions are dereferenced without a check.
    float DistanceTo(const std::string& name) {
        return glm::distance(*driver.screen().WorldPositionOf("Player"),
                             *driver.screen().WorldPositionOf(name));
    }

    // Declared before the driver, which is built on it, so the engine is constructed first and
    // outlives it.
    TestEngine engine;
    PlayerDriver driver;
    Camera* camera = nullptr;
    std::vector<std::string> failures;
};

TEST_F(DragTowardTest, WalksThePlayerToEachPlaceAndStopsNearTheDistance) {
    const struct {
        const char* name;
        glm::vec3 position;
        float distance;
    } places[] = {
        {"Well", {4, 0, 6}, 2.0f},
        {"Tree", {-5, 0, -3}, 1.5f},
        {"Gate", {0, 0, 12}, 0.5f},
    };
    for (const auto& place : places) {
        Place(place.name, place.position);
    }
    // The walks chain: the second and third start where the one before them stopped, with the
    // finger lifted.
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        ASSERT_TRUE(driver.DragToward(place.name, place.distance));
        EXPECT_LE(DistanceTo(place.name), place.distance);
        // The lower bound catches an overshoot: for the Well the player must stop more than 1.7
        // and at most 2 away.
        EXPECT_GT(DistanceTo(place.name), place.distance - 0.3f);
        EXPECT_FALSE(driver.IsPressed());
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(DragTowardTest, GivingUpSaysWhatWasAwaited) {
    Place("Far Hill", {0, 0, 400});
    PlayerDriver::DragOptions options;
    // Thirty frames are far too few to walk 400 units, so the wait has to run out.
    options.frameLimit = 30;
    DriverResult result = driver.DragToward("Far Hill", 1.0f, options);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.failure,
              "PlayerDriver: gave up after 30 frames waiting for Player within 1 of Far Hill");
    EXPECT_FALSE(driver.IsPressed());

    DriverResult missing = driver.DragToward("Nowhere", 1.0f);
    EXPECT_EQ(missing.failure, "PlayerDriver: cannot drag Player toward Nowhere: Nowhere is not shown");
    DriverResult misspelt = driver.DragToward("Far Hil", 1.0f);
    EXPECT_EQ(
        misspelt.failure,
        "PlayerDriver: cannot drag Player toward Far Hil: Far Hil is not shown (did you mean 'Far Hill'?)");
    // One handler call for each of the three failed drags.
    EXPECT_EQ(failures.size(), 3u);
}

}  // namespace
