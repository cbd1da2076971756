/*
 * Exercises collections, their listeners, event objects and small event components by driving them
 * through a test engine and comparing the order of what they report. Most tests build an inactive
 * object, add and wire a component, then activate it, so that enabling runs with every link
 * already set. Callbacks append to one text log owned by the fixture, and the expected vector
 * fixes both content and order. The list test at the end instead draws random elements and reads
 * the engine's error log.
 */
#include "game/variables/Collection.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Asset.h"

#include "game/variables/BoolChangeEvent.h"
#include "game/variables/CollectionBehaviour.h"
#include "game/variables/CollectionListener.h"
#include "game/variables/CollectionObject.h"
#include "game/variables/CompareVariableObject.h"
#include "game/variables/EventObject.h"
#include "game/variables/EventSubscriber.h"
#include "game/variables/ExposeLifecycleEvents.h"
#include "game/variables/IntVariable.h"
#include "game/variables/RandomFromCollection.h"
#include "game/variables/VariableChangeEvent.h"

#include "tests/support/TestEngine.h"

namespace {

// Listener components are created by AddComponent and get no constructor arguments here, so they
// reach the running test's log through this pointer. The fixture constructor must set it before a
// listener is enabled, since the callbacks dereference it without a check.
std::vector<std::string>* gLog = nullptr;

class NameListener : public CollectionListener<std::string> {
public:
    // When set, the callback for "A" changes the collection while the listener is still replaying
    // it.
    bool addWhileReplaying = false;

protected:
    void OnItemAdded(const std::string& item) override {
        gLog->push_back("added " + item);
        if (addWhileReplaying && item == "A") {
            // The check for "A" ends the recursion: adding "C" calls this method again, but "C"
            // does not match and adds nothing more.
            _collection->Add("C");
        }
    }
    void OnItemRemoved(const std::string& item) override { gLog->push_back("removed " + item); }
};

class NameBehaviour : public CollectionBehaviour<std::string, CollectionObject<std::string>> {
protected:
    void OnItemAdded(const std::string& item) override { gLog->push_back("added " + item); }
    void OnItemRemoved(const std::string& item) override { gLog->push_back("removed " + item); }
};

class CollectionTest : public ::testing::Test {
protected:
    // Points the shared pointer at this test's own log, replacing the pointer left by the previous
    // test.
    CollectionTest() { gLog = &log; }

    template <class A>
    A& Make(const std::string& name) {
        return engine.Module<AssetDatabase>().Create<A>(name);
    }
    // Switches the object off before a component is added, so the caller can set fields and
    // handlers first and choose the moment of enabling with SetActive(true).
    GameObject& Inactive(const std::string& name) {
        GameObject& object = engine.Create(name);
        object.SetActive(false);
        return object;
    }

    // Declared before the engine, so it is destroyed after it. A listener that still reports a
    // removal while the engine is torn down writes to a live vector.
    std::vector<std::string> log;
    TestEngine engine;
};

TEST_F(CollectionTest, DuplicatesAreKeptAndRemoveTakesTheFirst) {
    auto& names = Make<Collection<std::string>>("Names");
    int added = 0;
    names.EventItemAdded += [&](const std::string&) {
        ++added;
    };
    names.Add("A");
    names.Add("B");
    names.Add("A");
    EXPECT_TRUE(names.Remove("A"));
    // Removing an item that is not there is reported by the return value.
    EXPECT_FALSE(names.Remove("Z"));
    EXPECT_EQ(added, 3);
    // Starting from A, B, A, the order left is B, A. Had the last match been taken, it would read
    // A, B.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), (std::vector<std::string>{"B", "A"}));
}

TEST_F(CollectionTest, ListenerReplaysOnEnableAndDisable) {
    auto& names = Make<Collection<std::string>>("Names");
    names.Add("A");
    names.Add("B");
    GameObject& object = Inactive("Listener");
    auto& listener = object.AddComponent<NameListener>();
    // The link has to be in place before activation, because enabling is what replays the items
    // already held.
    listener._collection = &names;
    object.SetActive(true);
    names.Remove("A");
    // Only B is left by now, so disabling reports just "removed B"; A was already reported when it
    // was removed.
    object.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"added A", "added B", "removed A", "removed B"}));
}

TEST_F(CollectionTest, ChangeDuringTheReplayDoesNotCorruptIt) {
    auto& names = Make<Collection<std::string>>("Names");
    names.Add("A");
    names.Add("B");
    GameObject& object = Inactive("Listener");
    auto& listener = object.AddComponent<NameListener>();
    listener._collection = &names;
    listener.addWhileReplaying = true;
    // The replay reports A, whose callback adds C. C arrives at once through the event and must
    // not turn up a second time when the replay continues with B.
    object.SetActive(true);
    // C is heard through the event (already subscribed); the replay goes on over A and B.
    EXPECT_EQ(log, (std::vector<std::string>{"added A", "added C", "added B"}));
}

TEST_F(CollectionTest, PackageBehaviourReplaysFirstAndObjectResetsOnEnable) {
    auto& names = Make<CollectionObject<std::string>>("Names");
    names._items = {"A", "B"};
    auto& kept = Make<CollectionObject<std::string>>("Kept");
    kept._items = {"K"};
    // Only this collection asks for a reset; "Kept" leaves the flag at its default and must still
    // hold K after enabling.
    names._reset = true;
    engine.Module<AssetDatabase>().EnableAll();
    EXPECT_EQ(names.Count(), 0);
    EXPECT_TRUE(kept.Contains("K"));
    names.Add("A");
    GameObject& object = Inactive("Behaviour");
    object.AddComponent<NameBehaviour>()._collection = &names;
    object.SetActive(true);
    names.Add("B");
    object.SetActive(false);
    // The behaviour is disabled here, so C must leave no trace in the log.
    names.Add("C");
    EXPECT_EQ(log, (std::vector<std::string>{"added A", "added B", "removed A", "removed B"}));
}

TEST_F(CollectionTest, ConditionalSubscriberReactsOnlyWhileItsConditionHolds) {
    auto& event = Make<EventObject>("Signed");
    event.Invoke();  // no subscribers: nothing happens
    auto& allowed = Make<BoolVariable>("Allowed");
    GameObject& object = Inactive("Subscriber");
    auto& subscriber = object.AddComponent<EventSubscriber>();
    subscriber._eventObject = &event;
    subscriber._useCondition = true;
    // The condition follows a variable, so the test can change the outcome while the subscriber
    // stays enabled.
    subscriber._condition._variable = &allowed;
    int triggers = 0;
    subscriber._onTrigger.AddListener([&] { ++triggers; });
    object.SetActive(true);
    event.Invoke();
    EXPECT_EQ(triggers, 0);
    // A condition that becomes true does not trigger by itself, nor does it make up for the
    // earlier refused Invoke. The next Invoke is what counts.
    allowed.SetValue(true);
    EXPECT_EQ(triggers, 0);
    event.Invoke();
    EXPECT_EQ(triggers, 1);
    object.SetActive(false);
    event.Invoke();
    EXPECT_EQ(triggers, 1);
    EXPECT_TRUE(engine.Errors().empty());
}

TEST_F(CollectionTest, BoolChangeEventFiresAtOnceWhenEnabledOnTrue) {
    auto& flag = Make<BoolVariable>("Flag");
    flag._value = true;
    GameObject& object = Inactive("Event");
    auto& change = object.AddComponent<BoolChangeEvent>();
    change._variable._variable = &flag;
    change._onChange.AddListener([&](bool v) { log.push_back(v ? "change true" : "change false"); });
    change._onValueChangedToTrue.AddListener([&] { log.push_back("to true"); });
    change._onValueChangedToFalse.AddListener([&] { log.push_back("to false"); });
    object.SetActive(true);
    flag.SetValue(false);
    object.SetActive(false);
    // A real change from false to true, but after disabling, so none of the three handlers may add
    // a line.
    flag.SetValue(true);
    EXPECT_EQ(log, (std::vector<std::string>{"change true", "to true", "change false", "to false"}));
}

TEST_F(CollectionTest, VariableChangeEventForwardsTheValue) {
    auto& level = Make<IntVariable>("Level");
    level._value = 2;
    GameObject& object = Inactive("Event");
    auto& change = object.AddComponent<VariableChangeEvent<int>>();
    change._variable = &level;
    change._onChange.AddListener([&](int v) { log.push_back(std::to_string(v)); });
    // Enabling forwards the current 2 before anything has changed; the later change then adds 3.
    object.SetActive(true);
    level.SetValue(3);
    EXPECT_EQ(log, (std::vector<std::string>{"2", "3"}));
}

TEST_F(CollectionTest, CompareVariableObjectTellsTheMarker) {
    auto& marker = Make<EmptyScriptableObject>("Marker");
    auto& other = Make<EmptyScriptableObject>("Other");
    auto& current = Make<EmptyScriptableObjectVariable>("Current");
    // Starts on a different marker, so the first report on enabling is a mismatch.
    current._value = Handle<EmptyScriptableObject>(other);
    GameObject& object = Inactive("Compare");
    auto& compare = object.AddComponent<CompareVariableObject>();
    compare._reference._variable = &current;
    compare._compareTo = Handle<EmptyScriptableObject>(marker);
    compare._onEquals.AddListener([&](bool v) { log.push_back(v ? "equals true" : "equals false"); });
    compare._onNotEquals.AddListener(
        [&](bool v) { log.push_back(v ? "not equals true" : "not equals false"); });
    object.SetActive(true);
    current.SetValue(Handle<EmptyScriptableObject>(marker));
    // Both events fire on each evaluation with opposite values: false and true for the mismatch,
    // then true and false once the marker matches. A handler must therefore read its argument and
    // not take the call itself as the answer.
    EXPECT_EQ(log, (std::vector<std::string>{"equals false", "not equals true", "equals true",
                                             "not equals false"}));
}

TEST_F(CollectionTest, LifecycleEventsFollowTheComponent) {
    GameObject& object = Inactive("Lifecycle");
    auto& events = object.AddComponent<ExposeLifecycleEvents>();
    events._onAwake.AddListener([&] { log.push_back("awake"); });
    events._onEnable.AddListener([&] { log.push_back("enable"); });
    events._onStart.AddListener([&] { log.push_back("start"); });
    events._onDisable.AddListener([&] { log.push_back("disable"); });
    events._onDestroy.AddListener([&] { log.push_back("destroy"); });
    object.SetActive(true);
    // Start is expected only after enable, so a frame is run before the object is destroyed.
    engine.StepFrames(1);
    engine.Destroy(object);
    // The log is compared after one more frame, which also covers teardown work done at the end of
    // a frame.
    engine.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start", "disable", "destroy"}));
}

TEST_F(CollectionTest, RandomElementComesFromTheList) {
    const std::vector<int> list = {4, 8, 15};
    std::vector<int> seen(3, 0);
    // With even odds, missing one given element in 200 draws has a chance of (2/3)^200, so a
    // failure by bad luck is negligible.
    for (int i = 0; i < 200; ++i) {
        const int picked = Common::Utility::RandomFromCollection::GetRandomElement(list);
        ASSERT_TRUE(picked == 4 || picked == 8 || picked == 15);
        ++seen[picked == 4 ? 0 : picked == 8 ? 1 : 2];
    }
    // The product is zero as soon as one of the three elements was never drawn.
    EXPECT_GT(seen[0] * seen[1] * seen[2], 0);
    // An empty list yields 0 for int and logs one error instead of failing.
    EXPECT_EQ(Common::Utility::RandomFromCollection::GetRandomElement(std::vector<int>{}), 0);
    EXPECT_EQ(
        engine.Errors(),
        (std::vector<std::string>{"RandomFromCollection: asked for a random element of an empty list"}));
}

}  // namespace
