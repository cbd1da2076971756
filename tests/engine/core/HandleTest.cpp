/*
 * Checks what a Handle reads before and after its target dies. The tests share one path: create an
 * object in a TestEngine, take the handle while the object is live, call Destroy, then step a
 * frame. The step matters, because until the frame ends the handle still reads as live. After it,
 * the handle tests false and equals nullptr, yet keeps an identity of its own for comparison and
 * map lookup.
 */
#include "engine/core/Handle.h"

#include <unordered_map>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"

#include "tests/support/TestEngine.h"

namespace {

TEST(Handle, ReadsNoneOnlyAfterEndOfFrame) {
    TestEngine engine;
    GameObject& object = engine.Create("A");
    Handle<GameObject> handle(object);
    engine.Destroy(object);
    EXPECT_TRUE(handle) << "still live between Destroy and the end of the frame";
    EXPECT_FALSE(handle == nullptr);
    engine.StepFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle == nullptr);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST(Handle, ComparisonsFollowComponentEngineRules) {
    TestEngine engine;
    GameObject& a = engine.Create("A");
    GameObject& b = engine.Create("B");
    Handle<GameObject> liveA(a);
    Handle<GameObject> liveA2(a);
    // Taken while both objects are live; the Destroy calls and the frame step below are what make
    // these handles dead.
    Handle<GameObject> deadA(a);
    Handle<GameObject> deadB(b);
    Handle<GameObject> empty;
    engine.Destroy(a);
    engine.Destroy(b);
    engine.StepFrames(1);

    struct Row {
        const char* what;
        bool actual;
        bool expected;
    };
    // Equality isn't transitive here: a dead handle equals none, yet two handles whose different
    // targets have died stay unequal.
    const Row rows[] = {
        {"dead handle is falsy", static_cast<bool>(deadA), false},
        {"dead handle == nullptr", deadA == nullptr, true},
        {"empty == nullptr", empty == nullptr, true},
        {"same identity, both dead, still equal", liveA == liveA2, true},
        {"two different dead objects are not equal", deadA == deadB, false},
        {"a dead object equals none", deadA == empty, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.actual, row.expected);
    }
}

TEST(Handle, SlotReusedByNewObjectLeavesOldHandleNone) {
    TestEngine engine;
    GameObject& old = engine.Create("Old");
    Handle<GameObject> handle(old);
    const ObjectId oldId = old.Id();
    engine.Destroy(old);
    engine.StepFrames(1);
    GameObject& fresh = engine.Create("Fresh");
    // Holds whether or not the slot is reused. If the old id is slot 3, generation 1, then slot 3
    // with generation 2 passes (true, true) and slot 4 with generation 1 passes (false, false),
    // but slot 3 with generation 1 again fails.
    EXPECT_EQ(fresh.Id().slot == oldId.slot, fresh.Id().generation != oldId.generation);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(handle == Handle<GameObject>(fresh));
}

TEST(Handle, MapKeyedByHandleFindsEntryAfterTargetDies) {
    TestEngine engine;
    GameObject& object = engine.Create("A");
    std::unordered_map<Handle<GameObject>, int> scores;
    Handle<GameObject> key(object);
    scores[key] = 7;
    engine.Destroy(object);
    engine.StepFrames(1);
    // Must come before the lookup below, since operator[] on a missing key would insert a zero
    // entry.
    ASSERT_EQ(scores.count(key), 1u);
    EXPECT_EQ(scores[key], 7);
}

TEST(Handle, DereferencingADeadHandleThrowsMissingReference) {
    TestEngine engine;
    GameObject& object = engine.Create("A");
    Handle<GameObject> handle(object);
    engine.Destroy(object);
    engine.StepFrames(1);
    EXPECT_THROW(handle->SetActive(false), MissingReference);
}

TEST(Handle, ChildrenOfADestroyedObjectReadNoneToo) {
    TestEngine engine;
    GameObject& parent = engine.Create("Parent");
    GameObject& child = engine.Create("Child", &parent);
    // A handle to a component of the child, so the test covers both steps down from the destroyed
    // parent.
    Handle<Transform> childTransform(child.transform());
    engine.Destroy(parent);
    engine.StepFrames(1);
    EXPECT_FALSE(childTransform);
}

}  // namespace
