/*
 * Checks Transform's rotation convention, how local and world values convert through parents, and
 * the rules for changing the hierarchy. The rotation test calls static conversions alone; the
 * others build small trees in a TestEngine, set local values or parents, and read back the derived
 * state.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"

#include "tests/support/TestEngine.h"

namespace {

// Compares each component within 1e-4, since results that pass through rotations carry rounding
// error.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST(Transform, EulerAxesFollowTheLeftHandedConvention) {
    struct Row {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    const Row rows[] = {
        {{0, 90, 0}, {1, 0, 0}},   // positive yaw turns +Z toward +X
        {{90, 0, 0}, {0, -1, 0}},  // positive pitch looks down
        {{0, 0, 90}, {0, 0, 1}},   // roll keeps forward
    };
    for (const Row& row : rows) {
        // Rotates +Z, the forward axis, by each row's angles.
        ExpectNear(Transform::EulerToQuaternion(row.euler) * glm::vec3(0, 0, 1), row.forward);
    }
    // Z then X then Y: roll 90 then yaw 90 sends +X to +Y (roll) and keeps it there (yaw).
    ExpectNear(Transform::EulerToQuaternion({0, 90, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
    // The round trip uses a pitch of 30, well away from 90, where yaw and roll can no longer be
    // told apart.
    ExpectNear(Transform::QuaternionToEuler(Transform::EulerToQuaternion({30, 45, 60})), {30, 45, 60});
}

TEST(Transform, WorldValuesComposeThroughParents) {
    TestEngine engine;
    GameObject& parent = engine.Create("Parent");
    GameObject& child = engine.Create("Child", &parent);
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    // Scale, then rotate, then translate: (0,0,1) doubles to (0,0,2), yaw 90 turns it to (2,0,0),
    // and the parent's position makes (12,0,0).
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    // The inverse path: (10,4,0) less the parent's position is (0,4,0), which the yaw leaves alone
    // and the scale of 2 halves to (0,2,0).
    child.transform().SetPosition({10, 4, 0});
    ExpectNear(child.transform().localPosition(), {0, 2, 0});
}

TEST(Transform, SetParentKeepsWorldPlacementOnlyWhenAsked) {
    TestEngine engine;
    GameObject& parent = engine.Create("Parent");
    parent.transform().SetLocalPosition({5, 0, 0});
    GameObject& keep = engine.Create("Keep");
    GameObject& local = engine.Create("Local");
    keep.transform().SetLocalPosition({1, 1, 1});
    local.transform().SetLocalPosition({1, 1, 1});
    // Keeping the world position means rewriting the local one, here to (-4,1,1) under a parent at
    // x = 5. The call below keeps local (1,1,1) instead, so that object moves to x = 6.
    keep.transform().SetParent(&parent.transform(), true);
    local.transform().SetParent(&parent.transform(), false);
    ExpectNear(keep.transform().position(), {1, 1, 1});
    ExpectNear(local.transform().position(), {6, 1, 1});
    EXPECT_EQ(parent.transform().childCount(), 2);
    EXPECT_EQ(&parent.transform().GetChild(0), &keep.transform());
}

TEST(Transform, SiblingIndexReordersChildren) {
    TestEngine engine;
    GameObject& parent = engine.Create("Parent");
    GameObject& a = engine.Create("A", &parent);
    GameObject& b = engine.Create("B", &parent);
    GameObject& c = engine.Create("C", &parent);
    // The order goes from A, B, C to C, A, B; moving A last then gives C, B, A.
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(c.transform().GetSiblingIndex(), 0);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    a.transform().SetAsLastSibling();
    EXPECT_EQ(parent.transform().GetChild(0).gameObject().Name(), "C");
    EXPECT_EQ(parent.transform().GetChild(1).gameObject().Name(), "B");
    EXPECT_EQ(parent.transform().GetChild(2).gameObject().Name(), "A");
    EXPECT_EQ(parent.transform().Find("B"), &b.transform());
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
    TestEngine engine;
    GameObject& inactive = engine.Create("Inactive");
    inactive.SetActive(false);
    GameObject& object = engine.Create("Object");
    object.transform().SetParent(&inactive.transform());
    // The object's own flag is untouched; only the state derived from its ancestors turns
    // inactive.
    EXPECT_TRUE(object.activeSelf());
    EXPECT_FALSE(object.activeInHierarchy());
}

TEST(Transform, RefusesACycle) {
    TestEngine engine;
    GameObject& parent = engine.Create("Parent");
    GameObject& child = engine.Create("Child", &parent);
    // Refused without throwing: the parent stays a root and one error is logged.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_EQ(engine.Errors(),
              (std::vector<std::string>{"Transform: cannot make an object a child of its own descendant"}));
}

}  // namespace
