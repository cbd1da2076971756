/*
 * Steps a few frames with objects that follow, face or copy a camera, keep their distance to a
 * target or stay inside a box, and compares the result with values worked out by hand. The camera
 * followers read a camera published in a CameraVariable, FollowTarget is given a transform
 * directly, and ConstrainInBounds needs only its own object. A helper component moves the camera
 * in Update, which shows whether followers act on this frame's pose or on the last one.
 */
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/data/Asset.h"

#include "game/variables/CameraVariable.h"
#include "game/world/BilllboardToCamera.h"
#include "game/world/ConstrainInBounds.h"
#include "game/world/FollowCamera.h"
#include "game/world/FollowTarget.h"
#include "game/world/LookAtCamera.h"

#include "tests/support/TestEngine.h"

namespace {

// Moves and turns its object in Update, as a camera rig would.
class Mover : public Component {
public:
    // Both amounts apply per frame and not per second, so a single step gives exact positions
    // whatever the frame time.
    glm::vec3 step{0.0f};
    glm::vec3 turnDegrees{0.0f};

protected:
    void Update() override {
        transform().SetPosition(transform().position() + step);
        transform().Rotate(turnDegrees);
    }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A quaternion and its negative describe the same rotation, so the dot product of two unit
// quaternions may be 1 or -1 when they agree; the absolute value accepts both.
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

class CameraFollowersTest : public ::testing::Test {
protected:
    CameraFollowersTest() {
        cameraObject.transform().SetPosition({1, 2, -10});
        // The camera is turned about two axes so that a follower left at the identity rotation
        // cannot pass for one that copied it.
        cameraObject.transform().SetEulerAngles({20, 30, 0});
        published.SetValue(Handle<Camera>(camera));
    }

    TestEngine engine;
    // Each of these members is initialised from ones above it, so their order has to stay. The
    // constructor body runs after all of them and publishes the finished camera.
    CameraVariable& published = engine.Module<AssetDatabase>().Create<CameraVariable>("MainCamera");
    GameObject& cameraObject = engine.Create("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
};

// The camera starts at z = -10 and moves by 1 during the frame. A follower that read it before the
// move would stand at -10 instead of -9 and lack the 10 degree turn.
TEST_F(CameraFollowersTest, FollowCameraTakesThePlaceTheCameraReachedThisFrame) {
    auto& rig = cameraObject.AddComponent<Mover>();
    rig.step = {0, 0, 1};
    rig.turnDegrees = {0, 10, 0};
    GameObject& follower = engine.Create("Sky");
    follower.AddComponent<FollowCamera>()._camera._variable = &published;
    engine.StepFrames(1);
    ExpectNear(follower.transform().position(), {1, 2, -9});
    ExpectSameRotation(follower.transform().rotation(), cameraObject.transform().rotation());
}

// One object carries three followers, and any of them could move or turn it, so a single check of
// its pose covers them all.
TEST_F(CameraFollowersTest, CameraFollowersHoldStillWithoutALivingCamera) {
    GameObject& follower = engine.Create("Follower");
    follower.AddComponent<FollowCamera>()._camera._variable = &published;
    follower.AddComponent<Project::LookAtCamera>()._camera = &published;
    follower.AddComponent<BilllboardToCamera>()._camera = &published;
    engine.Destroy(cameraObject);
    engine.StepFrames(1);  // the camera goes at the end of this frame; the variable still names it
    // The pose is set only after the camera is gone, since during its last frame the followers may
    // still have copied it. The 45 degree turn makes a reset to the identity visible.
    follower.transform().SetPosition({4, 0, 4});
    const glm::quat rotation = Transform::EulerToQuaternion({0, 45, 0});
    follower.transform().SetRotation(rotation);
    engine.StepFrames(2);
    ExpectNear(follower.transform().position(), {4, 0, 4});
    ExpectSameRotation(follower.transform().rotation(), rotation);
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
}

// The displacement is (2, 5, -1) - (2, 0, 2) = (0, 5, -3), and added to the new target position
// (6, 1, 0) it gives (6, 6, -3). The target also turns by 90 degrees, which must neither swing the
// displacement around nor turn the follower.
TEST_F(CameraFollowersTest, FollowTargetKeepsItsStartDisplacementWithoutTurning) {
    GameObject& target = engine.Create("Player");
    target.transform().SetPosition({2, 0, 2});
    GameObject& follower = engine.Create("Shadow");
    follower.transform().SetPosition({2, 5, -1});
    follower.AddComponent<Project::FollowTarget>().target = target.transform();
    // The displacement is taken in this frame, so the target may move only afterwards.
    engine.StepFrames(1);
    target.transform().SetPosition({6, 1, 0});
    target.transform().SetEulerAngles({0, 90, 0});
    engine.StepFrames(1);
    ExpectNear(follower.transform().position(), {6, 6, -3});
    ExpectSameRotation(follower.transform().rotation(), glm::quat(1, 0, 0, 0));
}

// The displacement is measured when a target is first found, not at the start: (0, 5, 0) - (3, 0,
// 0) = (-3, 5, 0). The follower therefore does not jump when the target is assigned, and a target
// at x = 4 brings it to x = 1.
TEST_F(CameraFollowersTest, FollowTargetGivenItsTargetLateKeepsTheDisplacementItFindsThen) {
    GameObject& follower = engine.Create("Shadow");
    follower.transform().SetPosition({0, 5, 0});
    auto& follow = follower.AddComponent<Project::FollowTarget>();
    engine.StepFrames(1);
    GameObject& target = engine.Create("Player");
    target.transform().SetPosition({3, 0, 0});
    follow.target = target.transform();
    engine.StepFrames(1);
    ExpectNear(follower.transform().position(), {0, 5, 0});
    target.transform().SetPosition({4, 0, 0});
    // The target still lives through the first of the two frames, long enough to pull the follower
    // to its new place.
    engine.Destroy(target);
    engine.StepFrames(2);  // the frame after the target is gone leaves the follower alone
    ExpectNear(follower.transform().position(), {1, 5, 0});
}

// Sign and camera differ only in z, 0 against -10, so the direction between them is exactly (0, 0,
// -1) and up stays vertical.
TEST_F(CameraFollowersTest, LookAtCameraPointsItsForwardAxisAtTheCamera) {
    GameObject& sign = engine.Create("Sign");
    sign.transform().SetPosition({1, 2, 0});
    sign.AddComponent<Project::LookAtCamera>()._camera = &published;
    engine.StepFrames(1);
    ExpectNear(sign.transform().forward(), {0, 0, -1});
    ExpectNear(sign.transform().up(), {0, 1, 0});
}

// A billboard copies the camera's rotation instead of pointing at its position. The label stands
// off to the side of the camera, where the two would differ.
TEST_F(CameraFollowersTest, BillboardTakesTheRotationTheCameraReachedThisFrame) {
    cameraObject.AddComponent<Mover>().turnDegrees = {0, 15, 0};
    GameObject& label = engine.Create("Label");
    label.AddComponent<BilllboardToCamera>()._camera = &published;
    engine.StepFrames(1);
    ExpectSameRotation(label.transform().rotation(), cameraObject.transform().rotation());
}

// The second vector of the bounds is half the size: centre 10 with extent 2 allows 8 to 12, so (0,
// 0, 20) ends at (8, 0, 12). Height is never clamped, which is why y = 3 stays although the box
// reaches only to 1. An extent of -5 counts as 5, or the lower limit would lie above the upper
// one.
TEST_F(CameraFollowersTest, ConstrainInBoundsClampsTheGroundPlaneOnly) {
    struct Row {
        const char* name;
        Bounds bounds;
        glm::vec3 position;
        glm::vec3 expected;
    };
    const Row rows[] = {
        {"outside on both axes", {{0, 0, 0}, {5, 1, 5}}, {7, 3, -9}, {5, 3, -5}},
        {"inside stays", {{0, 0, 0}, {5, 1, 5}}, {1, -8, 2}, {1, -8, 2}},
        {"box away from the origin", {{10, 0, 10}, {2, 1, 2}}, {0, 0, 20}, {8, 0, 12}},
        {"negative extents are a size", {{0, 0, 0}, {-5, 1, -5}}, {7, 3, -9}, {5, 3, -5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameObject& object = engine.Create(row.name);
        object.AddComponent<ConstrainInBounds>()._bounds = row.bounds;
        object.transform().SetPosition(row.position);
        engine.StepFrames(1);
        ExpectNear(object.transform().position(), row.expected);
        engine.Destroy(object);
    }
}

}  // namespace
