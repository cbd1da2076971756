/*
 * Checks the camera's conversions between world, viewport and screen, and the lookup of the main
 * camera. Simple views are compared with values worked out by hand; a turned camera is then tested
 * by consistency, each projected point having to lie on the ray cast back through its pixel. The
 * resolution is set before projecting, because the view's width follows from the screen's aspect.
 */
#include "engine/camera/Camera.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/Screen.h"

#include "tests/support/TestEngine.h"

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Camera, ProjectsKnownPointsOfASquarePerspectiveView) {
    TestEngine engine;
    Screen::SetResolution(1000, 1000);
    Camera& camera = engine.Create("Camera").AddComponent<Camera>();
    camera.SetFieldOfView(90.0f);  // tan(45) = 1: the view spans x and y in -z..z
    ExpectNear(camera.WorldToViewportPoint({0, 0, 5}), {0.5f, 0.5f, 5});
    // x / z = 1 is the right edge, so viewport x is 1.0. In the next case y / z = -0.5 lands at
    // 0.5 - 0.25 = 0.25. The third component stays the distance in front of the camera.
    ExpectNear(camera.WorldToViewportPoint({2, 0, 2}), {1.0f, 0.5f, 2});
    ExpectNear(camera.WorldToViewportPoint({0, -1, 2}), {0.5f, 0.25f, 2});
    ExpectNear(camera.WorldToScreenPoint({-1, 1, 2}), {250, 750, 2});
    EXPECT_LT(camera.WorldToViewportPoint({0, 0, -3}).z, 0.0f);  // behind

    camera.SetOrthographic(true);
    // The size is half the view's height: 5 / 5 reaches the edge at 1.0, and -2.5 / 5 gives 0.25,
    // whatever the depth.
    camera.SetOrthographicSize(5.0f);
    ExpectNear(camera.WorldToViewportPoint({5, -2.5f, 7}), {1.0f, 0.25f, 7});
}

TEST(Camera, WorldToViewportAndScreenPointToRayAgree) {
    TestEngine engine;
    // A portrait screen and a turn about three axes expose swapped axes or a missing aspect, which
    // a square, unrotated view would hide.
    Screen::SetResolution(1080, 1920);
    GameObject& object = engine.Create("Camera");
    object.transform().SetPosition({1, 6, -8});
    object.transform().SetEulerAngles({35, -20, 5});
    Camera& camera = object.AddComponent<Camera>();
    camera.SetFieldOfView(50.0f);
    const glm::vec3 points[] = {{0, 0, 0}, {3, -1, 2}, {-4, 2, 10}, {1, 6, 0}};
    for (bool orthographic : {false, true}) {
        camera.SetOrthographic(orthographic);
        camera.SetOrthographicSize(7.0f);
        for (const glm::vec3& point : points) {
            SCOPED_TRACE(std::string(orthographic ? "orthographic " : "perspective ") +
                         std::to_string(point.x) + "," + std::to_string(point.y) + "," +
                         std::to_string(point.z));
            const glm::vec3 screen = camera.WorldToScreenPoint(point);
            const Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
            // The point lies on the ray, in front of its origin.
            const glm::vec3 toPoint = point - ray.origin;
            // The dot product is the distance along the ray only if the direction has unit length;
            // otherwise GetPoint would miss the point.
            const float along = glm::dot(toPoint, ray.direction);
            EXPECT_GT(along, 0.0f);
            ExpectNear(ray.GetPoint(along), point, 1e-3f);
            // And the round trip through the viewport gives the point back.
            ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(point)), point, 1e-3f);
        }
    }
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    TestEngine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    // This untagged camera exists first and stays enabled, so neither order nor being the only
    // enabled camera makes it main.
    engine.Create("Other").AddComponent<Camera>();
    GameObject& main = engine.Create("Main");
    main.SetTag("MainCamera");
    Camera& camera = main.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
