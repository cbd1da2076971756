/*
 * Lets cameras arrive in scenes and checks which one ends up in the shared CameraVariable and
 * which objects survive. A publisher compares itself with the living camera already published: one
 * marked as main takes over and the earlier object is removed, an unmarked one removes itself. The
 * variable changes at once, but removal waits for the end of the frame, so tests step a frame
 * before asking handles who is left. CameraVariableSetter is the exception, as it publishes at its
 * start step and removes nothing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"

#include "game/variables/CameraVariable.h"
#include "game/world/CameraVariableSetter.h"
#include "game/world/SetCameraVariable.h"

#include "tests/support/TestEngine.h"

namespace {

// A camera object with a publisher, built in `scene` (which publishes it when the scene
// activates, or at once when the scene is already active).
GameObject& AddCamera(Scene& scene, CameraVariable& variable, const std::string& name, bool isMainCamera) {
    GameObject& object = scene.CreateGameObject(name);
    object.AddComponent<Camera>();
    auto& publisher = object.AddComponent<SetCameraVariable>();
    // The fields are filled in after the component is added. That is in time because the callers
    // pass a scene that is not yet active.
    publisher._variable = &variable;
    publisher._isMainCamera = isMainCamera;
    return object;
}

// Loads a scene "name" holding one camera, as a level arriving additively does.
GameObject& LoadSceneWithCamera(Engine& engine, CameraVariable& variable, const std::string& name,
                                bool isMainCamera) {
    Scene& scene = engine.CreateScene(name, false);
    GameObject& object = AddCamera(scene, variable, name + " Camera", isMainCamera);
    scene.Activate();
    // An unmarked camera may already have removed itself by now, and the object then lasts only
    // until the end of the frame. Callers therefore put this reference into a Handle before they
    // step.
    return object;
}

// Covers the possible states of the variable against an unmarked or a main newcomer. A newcomer
// wins if it is marked or if no living camera is published; being marked does not protect the
// earlier camera from another marked one.
TEST(CameraPublishing, ALoadedSceneResolvesItsCameraAgainstThePublishedOne) {
    enum class Before { Nothing, Unmarked, Marked, Destroyed };
    struct Row {
        const char* name;
        Before before;
        bool newIsMain;
        bool newPublished;  // else the earlier camera stays published
    };
    const Row rows[] = {
        {"nothing published, unmarked camera publishes itself", Before::Nothing, false, true},
        {"nothing published, main camera publishes itself", Before::Nothing, true, true},
        {"unmarked camera removes itself and the published one stays", Before::Unmarked, false, false},
        {"main camera replaces an unmarked published one", Before::Unmarked, true, true},
        {"unmarked camera does not displace a main one", Before::Marked, false, false},
        {"main camera replaces a main one", Before::Marked, true, true},
        {"a destroyed published camera counts as none", Before::Destroyed, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new engine per row keeps cameras and log entries of one case out of the next.
        TestEngine engine;
        auto& variable = engine.Module<AssetDatabase>().Create<CameraVariable>("MainCamera");
        Handle<GameObject> earlier;
        if (row.before != Before::Nothing) {
            // Only the Marked case loads a main camera here. Destroyed begins as an unmarked one
            // that is published normally and removed afterwards.
            earlier = LoadSceneWithCamera(engine, variable, "Level1", row.before == Before::Marked);
            engine.StepFrames(1);
            ASSERT_EQ(variable.Value().Get(), earlier->GetComponent<Camera>());
        }
        if (row.before == Before::Destroyed) {
            engine.Destroy(*earlier);
            // Completes the destruction, so that the variable holds a handle to a dead camera when
            // the second level arrives.
            engine.StepFrames(1);
        }
        Handle<GameObject> arrived = LoadSceneWithCamera(engine, variable, "Level2", row.newIsMain);
        // Fetched before the step, because a newcomer that gives way no longer exists after it.
        Handle<Camera> arrivedCamera = arrived->GetComponent<Camera>();
        engine.StepFrames(1);
        if (row.newPublished) {
            EXPECT_TRUE(arrived);
            EXPECT_EQ(variable.Value().Get(), arrivedCamera.Get());
            // Holds for each winning row in its own way: there was no earlier camera, it was
            // destroyed beforehand, or the newcomer replaced it.
            EXPECT_FALSE(earlier);
        } else {
            EXPECT_FALSE(arrived);
            // Stops the row here if the earlier camera is gone, as the next line goes through its
            // handle.
            ASSERT_TRUE(earlier);
            EXPECT_EQ(variable.Value().Get(), earlier->GetComponent<Camera>());
        }
        EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
    }
}

class CameraPublishingTest : public ::testing::Test {
protected:
    GameObject& AddCamera(Scene& scene, const std::string& name, bool isMainCamera) {
        // The leading :: reaches the free function. An unqualified call would find this member
        // first and not compile, since the member takes other arguments.
        return ::AddCamera(scene, published, name, isMainCamera);
    }
    GameObject& LoadSceneWithCamera(const std::string& name, bool isMainCamera) {
        return ::LoadSceneWithCamera(engine, published, name, isMainCamera);
    }
    Camera* Published() const { return published.Value().Get(); }

    TestEngine engine;
    CameraVariable& published = engine.Module<AssetDatabase>().Create<CameraVariable>("MainCamera");
};

// Both levels load without a frame in between, so the replaced camera is still alive while the
// variable already names the new one. Code running later in the same frame can still meet both.
TEST_F(CameraPublishingTest, TheRemovedCameraLivesUntilTheEndOfTheFrame) {
    Handle<GameObject> first = LoadSceneWithCamera("Level1", false);
    Handle<GameObject> second = LoadSceneWithCamera("Level2", true);
    EXPECT_TRUE(first);
    EXPECT_EQ(Published(), second->GetComponent<Camera>());
    engine.StepFrames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}

// One activation starts both publishers. The camera created first finds nothing published and
// takes the place; the second then finds a living rival and, being unmarked, removes itself.
TEST_F(CameraPublishingTest, TwoUnmarkedCamerasInOneSceneKeepTheFirst) {
    Scene& scene = engine.CreateScene("Level1", false);
    Handle<GameObject> first = AddCamera(scene, "First", false);
    Handle<GameObject> second = AddCamera(scene, "Second", false);
    scene.Activate();
    engine.StepFrames(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(Published(), first->GetComponent<Camera>());
}

// The second publisher finds its own camera already published. Treating it as a rival would
// destroy the shared object under either mark: a main one would remove the published camera and an
// unmarked one itself, and both are the same object.
TEST_F(CameraPublishingTest, ASecondPublisherOnThePublishedCameraDestroysNothing) {
    for (bool isMain : {false, true}) {
        SCOPED_TRACE(isMain ? "marked main" : "unmarked");
        Scene& scene = engine.CreateScene(isMain ? "Main" : "Plain", false);
        GameObject& object = AddCamera(scene, "Camera", isMain);
        auto& again = object.AddComponent<SetCameraVariable>();
        again._variable = &published;
        again._isMainCamera = isMain;
        Handle<GameObject> camera = object;
        scene.Activate();
        engine.StepFrames(1);
        ASSERT_TRUE(camera);
        EXPECT_EQ(Published(), camera->GetComponent<Camera>());
        // Takes this round's camera away, so that the one in the next round does not meet it as a
        // rival.
        engine.UnloadScene(scene);
    }
}

// The broken publisher is marked main, so with a camera it would have won. Without one it has to
// stop before it touches the variable or removes the earlier camera.
TEST_F(CameraPublishingTest, APublisherWithoutACameraReportsItAndLeavesThePublishedCamera) {
    Handle<GameObject> camera = LoadSceneWithCamera("Level1", false);
    Scene& scene = engine.CreateScene("Level2", false);
    GameObject& broken = scene.CreateGameObject("Broken");
    auto& publisher = broken.AddComponent<SetCameraVariable>();
    publisher._variable = &published;
    publisher._isMainCamera = true;
    scene.Activate();
    engine.StepFrames(1);
    EXPECT_EQ(engine.Errors(),
              std::vector<std::string>{"SetCameraVariable: Broken has no Camera to publish"});
    ASSERT_TRUE(camera);
    EXPECT_EQ(Published(), camera->GetComponent<Camera>());
}

TEST_F(CameraPublishingTest, TheSetterPublishesItsCameraAtItsStartStepWhateverWasPublished) {
    // The earlier camera is marked main, the case in which an unmarked SetCameraVariable would
    // give way; the setter takes the variable regardless.
    Handle<GameObject> earlier = LoadSceneWithCamera("Level1", true);
    GameObject& object = engine.Create("Dialogue Camera");
    Camera& camera = object.AddComponent<Camera>();
    // The variable can be assigned after the component is added even though the object is already
    // active, because the setter reads it only at its start step.
    object.AddComponent<Project::CameraVariableSetter>()._cameraVariable = &published;
    EXPECT_NE(Published(), &camera);  // not before its start step
    engine.StepFrames(1);
    EXPECT_EQ(Published(), &camera);
    EXPECT_TRUE(earlier);  // it removes nothing
}

}  // namespace
