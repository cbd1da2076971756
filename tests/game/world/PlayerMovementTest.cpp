/*
 * Tests finger and mouse walking, and dragging a camera target, by queuing input on a small scene
 * and stepping frames. The base fixture builds the camera, input module, canvas and player, and
 * its Drag helper turns one press and move into the distance walked. The second fixture derives
 * from it, turns the same camera to look straight down and adds a rig that shifts a target. In
 * both, the component under test gets its references while its object is inactive, and activation
 * comes last.
 */
#include "game/world/PlayerMovement.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/input/InputModule.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "game/variables/CameraVariable.h"
#include "game/world/CameraDragController.h"
#include "game/world/CustomInputModule.h"

#include "driver/PlayerDriver.h"
#include "tests/support/TestEngine.h"

namespace {

// A 1000 x 2000 screen, a camera with the input module below it, and a player with a model.
class PlayerMovementTest : public ::testing::Test {
protected:
    PlayerMovementTest() : driver(engine) {
        Screen::SetResolution(1000, 2000);
        GameObject& cameraObject = engine.Create("Camera");
        camera = &cameraObject.AddComponent<Camera>();
        engine.Create("EventSystem", &cameraObject).AddComponent<CustomInputModule>();
        canvas = &engine.Create("Hud").AddComponent<Canvas>();

        GameObject& playerObject = engine.Create("Player");
        // Kept inactive until the fields are set, because activation is when the component binds
        // the input module below its camera. Setting _camera after that would leave it to start
        // without one.
        playerObject.SetActive(false);
        model = &engine.Create("Model", &playerObject).transform();
        movement = &playerObject.AddComponent<PlayerMovement>();
        movement->_camera = CameraReference(Handle<Camera>(*camera));
        movement->_rotationTarget = *model;
        playerObject.SetActive(true);
        player = &playerObject.transform();
    }

    Image& AddPanel(const std::string& name, glm::vec2 center) {
        GameObject& object = engine.Create(name, &canvas->gameObject());
        auto& image = object.AddComponent<Image>();
        auto& rect = static_cast<RectTransform&>(object.transform());
        rect.SetSizeDelta({200, 200});
        rect.SetPosition({center.x, center.y, 0});
        return image;
    }

    // Presses at `from`, drags to `to` and holds there for `frames` frames; returns how far the
    // player went.
    glm::vec3 Drag(glm::vec2 from, glm::vec2 to, int frames) {
        // The press gets a frame of its own so that the origin of the drag is fixed at `from`
        // before the finger moves. The finger is still down on return, so a caller must release
        // and step before dragging again.
        const glm::vec3 start = player->position();
        driver.Press(from);
        driver.Step();
        EXPECT_EQ(player->position(), start) << "the press frame moves nothing";
        driver.MoveFinger(to);
        driver.Step(frames);
        return player->position() - start;
    }

    // Declared before the driver, which is constructed from it. Members are built in this order
    // and destroyed in reverse, so the engine also outlives the driver.
    TestEngine engine;
    PlayerDriver driver;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    PlayerMovement* movement = nullptr;
    Transform* player = nullptr;
    Transform* model = nullptr;
};

// The speed is the offset divided by a fifth of the screen width, capped at 1, times 5 units per
// second. For 100 pixels that is 0.1 / 0.2 x 5 = 2.5. Vertical offsets use the width as well: 200
// pixels reach full speed although they are only a tenth of the 2000-pixel height.
TEST_F(PlayerMovementTest, SpeedFollowsTheDeflectionUpToTheMaximumInTheCamerasFrame) {
    const struct {
        float cameraYaw;
        glm::vec2 offset;  // pixels, on the 1000-pixel-wide screen
        glm::vec3 afterOneSecond;
    } rows[] = {
        {0, {100, 0}, {2.5f, 0, 0}},    // a tenth of the width: half speed
        {0, {400, 0}, {5, 0, 0}},       // beyond a fifth: full speed, not more
        {0, {0, 200}, {0, 0, 5}},       // screen up is the way the camera faces
        {90, {0, 200}, {5, 0, 0}},      // camera turned about the vertical: up walks along +x
        {90, {-100, 0}, {0, 0, 2.5f}},  // and left along +z
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "yaw " << row.cameraYaw << " offset " << row.offset.x << "," << row.offset.y);
        // The pitch of 30 degrees must not leak into the walk: the expected y stays 0 and the
        // speed along the ground is not shortened by the tilt.
        camera->transform().SetEulerAngles({30, row.cameraYaw, 0});
        const glm::vec3 moved = Drag({500, 500}, glm::vec2(500, 500) + row.offset, 60);
        EXPECT_NEAR(moved.x, row.afterOneSecond.x, 1e-3f);
        EXPECT_NEAR(moved.y, row.afterOneSecond.y, 1e-3f);
        EXPECT_NEAR(moved.z, row.afterOneSecond.z, 1e-3f);
        const glm::vec3 facing = model->forward();
        // Both vectors have length 1, so a dot product of 1 means that the model faces the way it
        // walked.
        EXPECT_NEAR(glm::dot(facing, glm::normalize(row.afterOneSecond)), 1.0f, 1e-4f);
        driver.Release();
        // Lets the release take effect before the next row presses. The player is not put back
        // between rows, which is why Drag returns a displacement and not a position.
        driver.Step();
    }
}

TEST_F(PlayerMovementTest, AZeroLengthDragMovesNothingAndKeepsTheFacing) {
    // A yaw other than 0 tells a facing that was kept from one that was reset.
    model->SetEulerAngles({0, 30, 0});
    const glm::quat facing = model->rotation();
    EXPECT_EQ(Drag({500, 500}, {500, 500}, 30), glm::vec3(0.0f));
    EXPECT_EQ(model->rotation(), facing);
}

TEST_F(PlayerMovementTest, ReleaseEndsTheDragAndTheNextTouchSetsANewOrigin) {
    Drag({500, 500}, {600, 500}, 30);
    // The lifted finger is still there, ended, in the frame of its release; it is gone the next.
    driver.Release();
    driver.Step(2);
    EXPECT_FALSE(movement->touchStarted);
    // The new origin is where the finger comes down again, so holding there stands still.
    const glm::vec3 moved = Drag({600, 500}, {600, 500}, 30);
    // Had the old origin at x = 500 survived, the finger at 600 would count as a 100-pixel drag
    // and the player would walk.
    EXPECT_EQ(moved, glm::vec3(0.0f));
    EXPECT_TRUE(movement->touchStarted);
}

TEST_F(PlayerMovementTest, TouchesThatBeginOnBlockingUiNeverMoveThePlayer) {
    const struct {
        const char* tag;
        bool raycastTarget;
        bool moves;
    } rows[] = {
        {"Untagged", true, false},
        {"NonBlockingUI", true, true},
        {"Untagged", false, true},
    };
    Image& panel = AddPanel("Panel", {500, 500});
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.tag << " raycast " << row.raycastTarget);
        panel.gameObject().SetTag(row.tag);
        panel.SetRaycastTarget(row.raycastTarget);
        // The finger ends far outside the 200 by 200 panel, so the blocked row shows that the
        // place where a touch began decides, not where it is now.
        const glm::vec3 moved = Drag({500, 500}, {900, 1500}, 30);
        EXPECT_EQ(glm::length(moved) > 0.0f, row.moves);
        driver.Release();
        driver.Step();
    }
}

TEST_F(PlayerMovementTest, TheMouseIsNeverOverBlockingUi) {
    // The panel lies under the press point, as in the touch test above, yet the mouse drag has to
    // walk the player.
    AddPanel("Button", {500, 500});
    InputModule& input = engine.Module<InputModule>();
    input.QueueMousePosition({500, 500});
    input.QueueMouseButton(0, true);
    engine.StepFrames(1);
    input.QueueMousePosition({600, 500});
    engine.StepFrames(60);
    // The mouse moved 100 pixels after the press frame, so this is the half speed of 2.5 units
    // over 60 frames, measured from the player's start at 0.
    EXPECT_NEAR(player->position().x, 2.5f, 1e-3f);
}

TEST_F(PlayerMovementTest, ACameraChangeRebindsTheInputModuleOfTheNewCamera) {
    auto& cameras = engine.Module<AssetDatabase>().Create<CameraVariable>("Rendering Camera");
    cameras.SetValue(*camera);
    GameObject& walker = engine.Create("Walker");
    walker.SetActive(false);
    movement = &walker.AddComponent<PlayerMovement>();
    // Bound to the variable, not to a fixed camera as in the fixture, so that a later SetValue
    // reaches this component.
    movement->_camera = CameraReference(&cameras);
    walker.SetActive(true);
    ASSERT_EQ(movement->_customInputModule->gameObject().Name(), "EventSystem");

    GameObject& other = engine.Create("Other Camera");
    auto& otherCamera = other.AddComponent<Camera>();
    // The module sits two levels below the camera, under Rig, so a search of direct children alone
    // would miss it.
    engine.Create("Other Input", &engine.Create("Rig", &other)).AddComponent<CustomInputModule>();
    // Drops what the first binding may have logged, so the list below holds the message of the
    // rebind alone. No frame is stepped after SetValue: the rebind happens inside that call.
    engine.ClearLog();
    cameras.SetValue(otherCamera);
    EXPECT_EQ(movement->_customInputModule->gameObject().Name(), "Other Input");
    EXPECT_EQ(engine.Logger().Messages(LogLevel::Info),
              std::vector<std::string>{"PlayerMovement: input module Other Input"});
}

// Camera drag: a camera looking straight down at the ground, orthographic, 100 pixels to the unit.
class CameraDragControllerTest : public PlayerMovementTest {
protected:
    CameraDragControllerTest() {
        camera->SetOrthographic(true);
        // The orthographic size is half the view height, so 2000 pixels span 20 units, which gives
        // the 100 pixels to the unit.
        camera->SetOrthographicSize(10);
        camera->transform().SetPosition({0, 10, 0});
        camera->transform().SetEulerAngles({90, 0, 0});
        cameras = &engine.Module<AssetDatabase>().Create<CameraVariable>("Rendering Camera");
        cameras->SetValue(*camera);
        GameObject& rig = engine.Create("Rig");
        rig.SetActive(false);
        target = &engine.Create("Camera Target").transform();
        target->SetPosition({4, 0, 4});
        drag = &rig.AddComponent<CameraDragController>();
        drag->_camera = cameras;
        drag->_cameraTarget = *target;
        rig.SetActive(true);
    }

    CameraVariable* cameras = nullptr;
    Transform* target = nullptr;
    CameraDragController* drag = nullptr;
};

TEST_F(CameraDragControllerTest, TheTargetMovesAgainstTheFingerByTheFactor) {
    driver.Press({500, 1000});
    driver.Step();
    EXPECT_NEAR(drag->_originalPointerWorldPosition.x, 0.0f, 1e-4f);
    // 100 pixels right: the ground point under the finger is 1 unit east of where the drag began.
    driver.MoveFinger({600, 1000});
    driver.Step();
    EXPECT_NEAR(drag->GetWorldPointerPosition().x, 1.0f, 1e-4f);
    // The target starts at x = 4 and moves 3 units for the 1 unit the finger covered, in the
    // opposite direction, ending at 1.
    EXPECT_NEAR(target->position().x, 4.0f - 3.0f, 1e-4f);
    EXPECT_NEAR(target->position().z, 4.0f, 1e-4f);
    driver.Release();
    driver.Step(2);
    EXPECT_FALSE(drag->touchStarted);
}

TEST_F(CameraDragControllerTest, APointerWhoseRayMissesTheGroundReadsZero) {
    camera->transform().SetEulerAngles({-90, 0, 0});  // looking up
    // Pressed away from the screen centre on purpose: the centre lies over x = 0 and z = 0, where
    // a zero result would prove less.
    driver.Press({700, 1300});
    driver.Step();
    EXPECT_EQ(drag->GetWorldPointerPosition(), glm::vec3(0.0f));
}

}  // namespace
