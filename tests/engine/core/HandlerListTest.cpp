/*
 * Checks how a HandlerList adds, removes and raises its handlers. Most tests build a list with +=,
 * change it with -=, raise it with Invoke and compare the letters or counts that the handlers left
 * behind, so one string shows both which handlers ran and in what order. Tests that need live
 * targets or the error log create a TestEngine first.
 */
#include "engine/core/HandlerList.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include "tests/support/TestEngine.h"

namespace {

// Shared by A, B and C because plain functions can't capture; Raise clears it before each run.
std::string gCalls;

// Plain functions rather than lambdas, so that the same function added to two separate lists
// compares equal and can be removed.
void A() {
    gCalls += "A";
}
void B() {
    gCalls += "B";
}
void C() {
    gCalls += "C";
}

std::string Raise(const HandlerList<>& list) {
    gCalls.clear();
    list.Invoke();
    return gCalls;
}

HandlerList<> ListOf(std::initializer_list<void (*)()> functions) {
    HandlerList<> list;
    for (auto f : functions) {
        list += f;
    }
    return list;
}

// One removal: both vectors are turned into HandlerLists, the second is subtracted from the first,
// and `expected` holds the letters a raise of the result appends.
struct RemoveCase {
    const char* name;
    std::vector<void (*)()> list;
    std::vector<void (*)()> removed;
    std::string expected;
};

TEST(HandlerList, RemovesTheLastContiguousEqualRun) {
    const RemoveCase cases[] = {
        {"[A,B,A] -= A", {A, B, A}, {A}, "AB"},
        {"[A,B,C] -= [B,C]", {A, B, C}, {B, C}, "A"},
        {"[A,B] -= [B,A] (not contiguous)", {A, B}, {B, A}, "AB"},
        {"[] -= A", {}, {A}, ""},
        {"[A] -= A", {A}, {A}, ""},
        {"[A,B,C,B,C] -= [B,C]", {A, B, C, B, C}, {B, C}, "ABC"},
    };
    for (const RemoveCase& row : cases) {
        SCOPED_TRACE(row.name);
        HandlerList<> list;
        for (auto f : row.list) {
            list += f;
        }
        HandlerList<> removed;
        for (auto f : row.removed) {
            removed += f;
        }
        list -= removed;
        EXPECT_EQ(Raise(list), row.expected);
        // Each handler appends one letter, so the list must be empty exactly when the expected
        // string is.
        EXPECT_EQ(list.empty(), row.expected.empty());
    }
}

TEST(HandlerList, SeparatelyWrittenLambdasAreDifferentHandlers) {
    std::string calls;
    HandlerList<> list;
    list += [&] {
        calls += "L";
    };
    // Same text as the lambda above but a different closure type, so nothing matches and the list
    // keeps its one entry.
    list -= [&] {
        calls += "L";
    };
    list.Invoke();
    EXPECT_EQ(calls, "L");
    HandlerList<> kept = list;
    list -= kept;  // the same entry, through a copy of the list, is found
    EXPECT_TRUE(list.empty());
}

TEST(HandlerList, ChangesDuringARaiseApplyFromTheNextRaise) {
    std::string calls;
    HandlerList<> list;
    HandlerList<> b = [&] {
        calls += "B";
    };
    HandlerList<> c = [&] {
        calls += "C";
    };
    // Limits the edit to the first raise. That raise still calls B although A has just removed it,
    // giving "AB"; the second runs the edited list, giving "AC". Without the flag the second raise
    // would add `c` again.
    bool changed = false;
    list += [&] {
        calls += "A";
        if (!changed) {
            changed = true;
            list -= b;
            list += c;
        }
    };
    list += b;
    list.Invoke();
    EXPECT_EQ(calls, "AB");
    calls.clear();
    list.Invoke();
    EXPECT_EQ(calls, "AC");
}

class Listener : public Component {
public:
    int calls = 0;
    void OnEvent(int amount) { calls += amount; }
};

TEST(HandlerList, BoundMembersCompareByTargetAndMember) {
    TestEngine engine;
    Listener& listener = engine.Create("L").AddComponent<Listener>();
    HandlerList<int> list;
    list += Bind<&Listener::OnEvent>(&listener);
    list += Bind<&Listener::OnEvent>(&listener);
    // Each Bind call makes a new handler, yet this one matches an earlier entry. One of the two is
    // removed, so Invoke(5) adds 5 rather than 10 or 0.
    list -= Bind<&Listener::OnEvent>(&listener);
    list.Invoke(5);
    EXPECT_EQ(listener.calls, 5);
}

TEST(HandlerList, HandlerOnADestroyedTargetIsSkippedButStillRemovable) {
    TestEngine engine;
    Listener& dead = engine.Create("Dead").AddComponent<Listener>();
    Listener& alive = engine.Create("Alive").AddComponent<Listener>();
    HandlerList<int> list;
    list += Bind<&Listener::OnEvent>(&dead);
    list += Bind<&Listener::OnEvent>(&alive);
    // Bound before the target is destroyed, as the `dead` reference can't be used once the frame
    // has ended.
    HandlerList<int> deadHandler = Bind<&Listener::OnEvent>(&dead);
    engine.Destroy(dead.gameObject());
    engine.StepFrames(1);
    list.Invoke(1);  // would touch freed memory if the dead handler ran
    EXPECT_EQ(alive.calls, 1);
    // The raise skips the dead entry but doesn't drop it; only the -= below takes the size from 2
    // to 1.
    EXPECT_EQ(list.size(), 2u);
    list -= deadHandler;
    EXPECT_EQ(list.size(), 1u);
}

TEST(HandlerList, AThrowingHandlerIsLoggedAndTheRestStillRun) {
    TestEngine engine;
    std::string calls;
    HandlerList<> list;
    list += [] {
        throw std::runtime_error("boom");
    };
    list += [&] {
        calls += "after";
    };
    list.Invoke();
    EXPECT_EQ(calls, "after");
    EXPECT_EQ(engine.Errors(), (std::vector<std::string>{"Exception: boom"}));
}

TEST(HandlerList, RunawayNestedRaisesAreCutAndLogged) {
    TestEngine engine;
    int depth = 0;
    HandlerList<> list;
    list += [&] {
        ++depth;
        // Raises the list from inside its own handler. The raise past the limit runs no handler,
        // so `depth` stops at kMaxRaiseDepth, and unwinding the outer raises adds no further
        // errors.
        list.Invoke();
    };
    list.Invoke();
    EXPECT_EQ(depth, kMaxRaiseDepth);
    EXPECT_EQ(engine.Errors().size(), 1u);
}

TEST(HandlerList, CopiesAreValuesSharingNothingObservable) {
    HandlerList<> original = ListOf({A});
    HandlerList<> copy = original;
    copy += B;
    EXPECT_EQ(Raise(original), "A");
    EXPECT_EQ(Raise(copy), "AB");
    // Evaluated left to right: [A] + [A,B] gives [A,A,B], and removing [B] leaves [A,A].
    EXPECT_EQ(Raise(original + copy - ListOf({B})), "AA");
}

}  // namespace
