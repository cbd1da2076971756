/*
 * Checks ray queries, shape overlap and contact callbacks on small scenes whose distances can be
 * worked out by hand. The ray tests build colliders in a TestEngine and compare the hit object,
 * distance, point and normal with expected values. The overlap test needs no engine and passes
 * bare Shape values to ShapesOverlap. The contact tests move or switch objects, step frames and
 * compare a log that the probes of several objects share, so the order of callbacks is checked
 * along with their content.
 */
#include "engine/physics/Physics.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Rigidbody.h"

#include "tests/support/TestEngine.h"

namespace {

// Records the contact callbacks of its object as "<event> <self> <other>".
class ContactProbe : public Component, public ContactListener {
public:
    // Keeps a reference, not a copy: probes given the same vector write into one log, which shows
    // the order of callbacks across objects.
    explicit ContactProbe(std::vector<std::string>& log) : _log(log) {}
    void OnTriggerEnter(Collider& other) override { Record("trigger enter", other); }
    void OnTriggerExit(Collider& other) override { Record("trigger exit", other); }
    void OnCollisionEnter(const Collision& c) override { Record("collision enter", c.collider); }
    void OnCollisionExit(const Collision& c) override { Record("collision exit", c.collider); }

private:
    // The probe's own object comes first, so "trigger enter Zone Player" was logged by the probe
    // on Zone.
    void Record(const std::string& what, Collider& other) {
        _log.push_back(what + " " + gameObject().Name() + " " + other.gameObject().Name());
    }
    std::vector<std::string>& _log;
};

// Lines four colliders up on the z axis for a ray from the origin along +z. The near surfaces lie
// at 1.5 (Ignored), 2.5 (Trigger), 4.5 (Box) and 9 (Sphere, centre 10 less radius 1), and the
// expected distances below follow from these.
class RaycastScene : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& box = engine.Create("Box");
        box.transform().SetPosition({0, 0, 5});
        box.AddComponent<BoxCollider>();
        GameObject& sphere = engine.Create("Sphere");
        sphere.transform().SetPosition({0, 0, 10});
        sphere.SetLayer(8);
        sphere.AddComponent<SphereCollider>().SetRadius(1.0f);
        GameObject& trigger = engine.Create("Trigger");
        trigger.transform().SetPosition({0, 0, 3});
        trigger.AddComponent<BoxCollider>().SetIsTrigger(true);
        GameObject& ignored = engine.Create("Ignored");
        ignored.transform().SetPosition({0, 0, 2});
        // The default mask leaves layer 2 out. This box is the nearest of the four, so it would be
        // the first hit in the default queries if the mask were not applied.
        ignored.SetLayer(2);
        ignored.AddComponent<BoxCollider>();
    }
    TestEngine engine;
};

}  // namespace

TEST_F(RaycastScene, HonoursLayerMaskMaxDistanceAndTriggers) {
    struct Row {
        const char* what;
        std::uint32_t mask;
        float maxDistance;
        QueryTriggerInteraction triggers;
        const char* hit;  // nullptr: no hit
        float distance;
    };
    const std::uint32_t all = LayerMask::kDefaultRaycastLayers;
    // The limits 4.4 and 4.5 sit just short of and exactly on the Box face, so the maximum
    // distance is inclusive. With only layer 8 in the mask the ray passes through Trigger and Box
    // and reaches the Sphere at 9, so masked-out colliders do not block.
    const Row rows[] = {
        {"nearest, triggers hit by default", all, Physics::kInfinity, QueryTriggerInteraction::UseGlobal,
         "Trigger", 2.5f},
        {"triggers ignored", all, Physics::kInfinity, QueryTriggerInteraction::Ignore, "Box", 4.5f},
        {"max distance short of the box", all, 4.4f, QueryTriggerInteraction::Ignore, nullptr, 0},
        {"max distance exactly at the box", all, 4.5f, QueryTriggerInteraction::Ignore, "Box", 4.5f},
        {"only layer 8", 1u << 8, Physics::kInfinity, QueryTriggerInteraction::Collide, "Sphere", 9.0f},
        {"layer 8 out of reach", 1u << 8, 8.0f, QueryTriggerInteraction::Collide, nullptr, 0},
        {"Ignore Raycast layer asked for", 1u << 2, Physics::kInfinity, QueryTriggerInteraction::Collide,
         "Ignored", 1.5f},
        {"no layers", 0u, Physics::kInfinity, QueryTriggerInteraction::Collide, nullptr, 0},
    };
    const Ray ray({0, 0, 0}, {0, 0, 1});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RaycastHit hit;
        const bool found = Physics::Raycast(ray, hit, row.maxDistance, row.mask, row.triggers);
        // Fatal on purpose: past this line a hit implies that row.hit is not null, which the name
        // comparison needs.
        ASSERT_EQ(found, row.hit != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider->gameObject().Name(), row.hit);
            EXPECT_FLOAT_EQ(hit.distance, row.distance);
        }
    }
}

TEST_F(RaycastScene, ReportsPointNormalAndColliderAndListsAllHitsNearestFirst) {
    RaycastHit hit;
    // The origin is off the axis by less than the box's half size of 0.5, so the hit point must
    // keep x = 0.2. Triggers are ignored because Trigger would otherwise be hit first, at 2.5.
    ASSERT_TRUE(Physics::Raycast({0.2f, 0.1f, 0}, {0, 0, 1}, hit, Physics::kInfinity,
                                 LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.transform()->gameObject().Name(), "Box");
    EXPECT_NEAR(hit.point.x, 0.2f, 1e-5f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-5f);
    EXPECT_EQ(hit.normal, glm::vec3(0, 0, -1));

    // From the side, the sphere's normal points back at the ray.
    ASSERT_TRUE(Physics::Raycast({-5, 0, 10}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Sphere");
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);

    std::vector<std::string> names;
    for (const RaycastHit& each : Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}))) {
        names.push_back(each.collider->gameObject().Name());
    }
    // Creation order was Box, Sphere, Trigger, so this order can only come from the distances 2.5,
    // 4.5 and 9. Ignored is missing because of its layer.
    EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "Box", "Sphere"}));
}

TEST(Physics, PlaneIsHitFromEitherSideAndRotatedBoxesByTheirOwnAxes) {
    TestEngine engine;
    GameObject& ground = engine.Create("Ground");
    // Centred on the origin, the plane reaches from -2 to 2 on x and z, so the rays at x = 1 hit
    // it and the one at x = 3 misses.
    ground.AddComponent<PlaneCollider>().SetSize({4, 4});
    GameObject& wall = engine.Create("Wall");
    wall.transform().SetPosition({10, 0, 0});
    wall.transform().SetEulerAngles({0, 45, 0});
    wall.AddComponent<BoxCollider>().SetSize({2, 2, 2});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_FLOAT_EQ(hit.distance, 5.0f);
    EXPECT_EQ(hit.normal, glm::vec3(0, 1, 0));
    ASSERT_TRUE(Physics::Raycast({1, -5, 1}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.normal, glm::vec3(0, -1, 0));
    EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));  // beyond the plane's edge

    // A box turned 45 degrees shows its edge to a ray along x: hit at sqrt(2) before its centre.
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {1, 0, 0}, hit));
    // The half size is 1, so the turned corner reaches sqrt(2) towards the ray and the hit is at
    // about 8.586, where an unturned box would give 9. The ray's height of 0.5 stays within the
    // box and clear of the ground plane.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-4f);
}

// A ray never reports a collider its origin lies in; one starting on a surface and heading in hits
// it at distance 0.
TEST(Physics, RayStartingInsideAColliderDoesNotReportIt) {
    TestEngine engine;
    GameObject& box = engine.Create("Box");
    box.AddComponent<BoxCollider>().SetSize({2, 2, 2});
    GameObject& sphere = engine.Create("Sphere");
    sphere.transform().SetPosition({0, 0, 10});
    sphere.AddComponent<SphereCollider>().SetRadius(1.0f);
    struct Row {
        const char* what;
        glm::vec3 origin;
        glm::vec3 direction;
        const char* hit;  // nullptr: no hit
        float distance;
    };
    // The box spans z from -1 to 1 and the sphere from 9 to 11. From the origin the next surface
    // is therefore the sphere's at 9, and from the sphere's centre heading back it is the box face
    // at z = 1, also 9 away.
    const Row rows[] = {
        {"inside the box, the sphere beyond", {0, 0, 0}, {0, 0, 1}, "Sphere", 9.0f},
        {"inside the box, nothing beyond", {0, 0, 0}, {0, 0, -1}, nullptr, 0},
        {"inside the sphere", {0, 0, 10.5f}, {0, 0, 1}, nullptr, 0},
        {"inside the sphere, the box behind it", {0, 0, 10}, {0, 0, -1}, "Box", 9.0f},
        {"on the box's face heading in", {0, 0, -1}, {0, 0, 1}, "Box", 0.0f},
        {"on the box's face, running along it", {0, 0, 1}, {0, 1, 0}, nullptr, 0},
        {"on the sphere heading in", {0, 0, 9}, {0, 0, 1}, "Sphere", 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RaycastHit hit;
        const bool found = Physics::Raycast(row.origin, row.direction, hit);
        ASSERT_EQ(found, row.hit != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider->gameObject().Name(), row.hit);
            EXPECT_FLOAT_EQ(hit.distance, row.distance);
        }
    }
}

TEST(Physics, ShapesOverlapIncludingTouching) {
    auto sphere = [](glm::vec3 c, float r) {
        Shape s;
        s.kind = Shape::Kind::Sphere;
        s.center = c;
        s.radius = r;
        return s;
    };
    // Sets no kind, so it relies on a default Shape being a box. The three axes are the box's own
    // directions after the yaw, and halfExtents are measured along them.
    auto box = [](glm::vec3 c, glm::vec3 half, float yawDegrees = 0) {
        Shape s;
        s.center = c;
        s.halfExtents = half;
        const glm::quat q = Transform::EulerToQuaternion({0, yawDegrees, 0});
        s.axes[0] = q * glm::vec3(1, 0, 0);
        s.axes[1] = q * glm::vec3(0, 1, 0);
        s.axes[2] = q * glm::vec3(0, 0, 1);
        return s;
    };
    struct Row {
        const char* what;
        Shape a;
        Shape b;
        bool overlap;
    };
    // A box of half size 1 turned by 45 degrees reaches sqrt(2), about 1.414, along x. With
    // centres 2.3 apart the gap to fill is 1.3, so it overlaps; at 2.5 the gap is 1.5 and it does
    // not. The sphere near the corner is 0.8 away on both x and y, but about 1.13 in a straight
    // line, which exceeds its radius of 1.
    const Row rows[] = {
        {"spheres touching", sphere({0, 0, 0}, 1), sphere({2, 0, 0}, 1), true},
        {"spheres apart", sphere({0, 0, 0}, 1), sphere({2.01f, 0, 0}, 1), false},
        {"sphere on a box face", sphere({0, 1.5f, 0}, 1), box({0, 0, 0}, {1, 0.5f, 1}), true},
        {"sphere near a box corner", sphere({1.8f, 1.8f, 0}, 1), box({0, 0, 0}, {1, 1, 1}), false},
        {"boxes apart", box({0, 0, 0}, {1, 1, 1}), box({2.5f, 0, 0}, {1, 1, 1}), false},
        {"turned box reaches with its corner", box({0, 0, 0}, {1, 1, 1}), box({2.3f, 0, 0}, {1, 1, 1}, 45),
         true},
        {"turned box falls short", box({0, 0, 0}, {1, 1, 1}), box({2.5f, 0, 0}, {1, 1, 1}, 45), false},
        {"flat plane under a box", box({0, 0, 0}, {5, 0, 5}), box({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ShapesOverlap(row.a, row.b), row.overlap);
        // The answer must not depend on argument order, which matters most for the sphere and box
        // pairs.
        EXPECT_EQ(ShapesOverlap(row.b, row.a), row.overlap);
    }
}

// Sets up a static trigger at the origin and a player with a Rigidbody 10 units away, so no
// contact exists until a test moves the player.
class ContactScene : public ::testing::Test {
protected:
    void SetUp() override {
        zone = &engine.Create("Zone");
        zone->AddComponent<BoxCollider>().SetIsTrigger(true);
        zone->AddComponent<ContactProbe>(log);
        player = &engine.Create("Player");
        player->transform().SetPosition({10, 0, 0});
        player->AddComponent<Rigidbody>();
        player->AddComponent<SphereCollider>();
        player->AddComponent<ContactProbe>(log);
    }
    TestEngine engine;
    std::vector<std::string> log;
    GameObject* zone = nullptr;
    GameObject* player = nullptr;
};

TEST_F(ContactScene, TriggerEnterAndExitComeOnceEachToBothSides) {
    engine.StepFrames(2);
    EXPECT_TRUE(log.empty());
    player->transform().SetPosition({0.5f, 0, 0});
    engine.StepFrames(5);
    // Five frames of overlap give a single pair of lines: enter marks the start of a contact and
    // is not repeated while it lasts.
    EXPECT_EQ(log, (std::vector<std::string>{"trigger enter Zone Player", "trigger enter Player Zone"}));
    log.clear();
    player->transform().SetPosition({0.9f, 0, 0});  // still touching
    engine.StepFrames(3);
    EXPECT_TRUE(log.empty());
    player->transform().SetPosition({3, 0, 0});
    engine.StepFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"trigger exit Zone Player", "trigger exit Player Zone"}));
}

TEST_F(ContactScene, ContactEndsWithoutExitWhenAColliderIsDisabledAndStartsAgainWhenEnabled) {
    player->transform().SetPosition({0, 0, 0});
    engine.StepFrames(1);
    // The first frame only establishes a contact that can then be ended; its enter lines are not
    // under test.
    log.clear();
    player->GetComponent<SphereCollider>()->SetEnabled(false);
    engine.StepFrames(2);
    EXPECT_TRUE(log.empty());
    player->GetComponent<SphereCollider>()->SetEnabled(true);
    engine.StepFrames(1);
    // The player has not moved, so these lines show that disabling the collider made the engine
    // forget the contact.
    EXPECT_EQ(log, (std::vector<std::string>{"trigger enter Zone Player", "trigger enter Player Zone"}));
}

TEST_F(ContactScene, SolidCollidersCollideAndStaticOnesNeverReport) {
    zone->GetComponent<BoxCollider>()->SetIsTrigger(false);
    GameObject& rock = engine.Create("Rock");  // static, overlapping the static zone
    rock.AddComponent<SphereCollider>();
    rock.AddComponent<ContactProbe>(log);
    player->transform().SetPosition({0, 0, 0});
    engine.StepFrames(1);
    // The player overlaps both static objects, which gives two pairs with two lines each. Zone and
    // Rock overlap too, but neither has a Rigidbody, so no line names them together. In each pair
    // the object created first reports first.
    EXPECT_EQ(log, (std::vector<std::string>{"collision enter Zone Player", "collision enter Player Zone",
                                             "collision enter Player Rock", "collision enter Rock Player"}));
}
