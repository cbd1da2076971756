#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"

#include "tests/support/TestEngine.h"

namespace {

// Appends "Hook Name" for every lifecycle call, so a test compares the whole sequence at once.
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>* events) : _events(events) {}
    Probe(const Probe&) = default;

    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onAwake;

protected:
    void Awake() override {
        Record("Awake");
        if (onAwake) {
            onAwake(*this);
        }
    }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        Record("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook) { _events->push_back(std::string(hook) + " " + gameObject().Name()); }
    std::vector<std::string>* _events;
};

using Events = std::vector<std::string>;

// Records nothing itself: the object a dialogue's routines run on.
class RoutineHost : public Component {
public:
    RoutineHost() = default;
    RoutineHost(const RoutineHost&) = default;
};

Routine RevealTwoLines(Events* events) {
    events->push_back("line 1 at frame " + std::to_string(Time::frameCount()));
    co_await WaitForSeconds(0.5f);
    events->push_back("line 2 at frame " + std::to_string(Time::frameCount()));
}

// Wakes before the object it drives: its OnEnable starts a routine on `runnerPath`, the way a
// dialogue's switcher opens the dialogue on a runner that sits after it in the hierarchy.
class Switcher : public Component {
public:
    Switcher(Events* events, std::string runnerPath) : _events(events), _runnerPath(std::move(runnerPath)) {}
    Switcher(const Switcher&) = default;

protected:
    void OnEnable() override {
        GameObject* runner = gameObject().scene().Find(_runnerPath);
        _events->push_back(runner != nullptr && runner->activeInHierarchy() ? "runner active"
                                                                            : "runner inactive");
        if (auto* host = runner != nullptr ? runner->GetComponent<RoutineHost>() : nullptr) {
            StartRoutine(*host, RevealTwoLines(_events));
        }
    }

private:
    Events* _events;
    std::string _runnerPath;
};

TEST(Lifecycle, ObjectCreatedActiveWakesAtOnceAndStartsBeforeFirstUpdate) {
    Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
    TestEngine engine;
    GameObject& a = engine.Create("A");
    a.AddComponent<Probe>(&events);
    EXPECT_EQ(events, (Events{"Awake A", "OnEnable A"}));
    engine.StepFrames(2);
    EXPECT_EQ(events, (Events{"Awake A", "OnEnable A", "Start A", "Update A", "LateUpdate A", "Update A",
                              "LateUpdate A"}));
}

TEST(Lifecycle, ObjectCreatedInactiveWakesOnlyWhenActivated) {
    Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
    TestEngine engine;
    GameObject& a = engine.Create("A");
    a.SetActive(false);
    a.AddComponent<Probe>(&events);
    engine.StepFrames(1);
    EXPECT_TRUE(events.empty());
    a.SetActive(true);
    engine.StepFrames(1);
    a.SetActive(false);
    EXPECT_EQ(events,
              (Events{"Awake A", "OnEnable A", "Start A", "Update A", "LateUpdate A", "OnDisable A"}));
}

TEST(Lifecycle, ActivationVisitsParentThenChildrenComponentByComponent) {
    Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
    TestEngine engine;
    GameObject& root = engine.Create("Root");
    root.SetActive(false);
    GameObject& child = engine.Create("Child", &root);
    root.AddComponent<Probe>(&events);
    root.AddComponent<Probe>(&events);
    child.AddComponent<Probe>(&events);
    root.SetActive(true);
    EXPECT_EQ(events, (Events{"Awake Root", "OnEnable Root", "Awake Root", "OnEnable Root", "Awake Child",
                              "OnEnable Child"}));
}

TEST(Lifecycle, DisabledComponentAwakesButNeverStartsUntilEnabled) {
    Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
    TestEngine engine;
    GameObject& a = engine.Create("A");
    a.SetActive(false);
    Probe& probe = a.AddComponent<Probe>(&events);
    probe.SetEnabled(false);
    a.SetActive(true);
    engine.StepFrames(2);
    EXPECT_EQ(events, (Events{"Awake A"}));
    probe.SetEnabled(true);
    engine.StepFrames(1);
    EXPECT_EQ(events, (Events{"Awake A", "OnEnable A", "Start A", "Update A", "LateUpdate A"}));
}

TEST(Lifecycle, DisableAndEnableAgainStartsOnlyOnce) {
    Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
    TestEngine engine;
    Probe& probe = engine.Create("A").AddComponent<Probe>(&events);
    engine.StepFrames(1);
    probe.SetEnabled(false);
    engine.StepFrames(1);
    probe.SetEnabled(true);
    engine.StepFrames(1);
    EXPECT_EQ(events, (Events{"Awake A", "OnEnable A", "Start A", "Update A", "LateUpdate A", "OnDisable A",
                              "OnEnable A", "Update A", "LateUpdate A"}));
}

TEST(Lifecycle, ComponentDisabledBeforeItsFirstFrameNeverStarts) {
    Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
    TestEngine engine;
    Probe& probe = engine.Create("A").AddComponent<Probe>(&events);
    probe.SetEnabled(false);
    engine.StepFrames(3);
    EXPECT_EQ(events, (Events{"Awake A", "OnEnable A", "OnDisable A"}));
}

TEST(Lifecycle, ObjectDestroyedMidFrameIsDisabledThenDestroyedAtEndOfFrame) {
    Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
    TestEngine engine;
    GameObject& a = engine.Create("A");
    GameObject& b = engine.Create("B");
    Probe& probeA = a.AddComponent<Probe>(&events);
    Probe& probeB = b.AddComponent<Probe>(&events);
    engine.StepFrames(1);
    events.clear();

    Handle<GameObject> handleB(b);
    Handle<Probe> handleProbeB(probeB);
    bool liveDuringFrame = false;
    probeA.onUpdate = [&](Probe&) {
        engine.Destroy(b);
        liveDuringFrame = static_cast<bool>(handleB) && static_cast<bool>(handleProbeB);
    };
    engine.StepFrames(1);
    EXPECT_TRUE(liveDuringFrame);
    // B is skipped by Update and LateUpdate once marked, then OnDisable and OnDestroy at the end.
    EXPECT_EQ(events, (Events{"Update A", "LateUpdate A", "OnDisable B", "OnDestroy B"}));
    EXPECT_FALSE(handleB);
    EXPECT_FALSE(handleProbeB);
    EXPECT_EQ(engine.scene().rootObjects().size(), 1u);
}

TEST(Lifecycle, DestroyingAnInactiveNeverAwokenObjectCallsNothing) {
    Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
    TestEngine engine;
    GameObject& a = engine.Create("A");
    a.SetActive(false);
    a.AddComponent<Probe>(&events);
    engine.Destroy(a);
    engine.Destroy(a);  // a second Destroy does nothing
    engine.StepFrames(1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(engine.scene().rootObjects().empty());
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
    TestEngine engine;
    GameObject& a = engine.Create("A");
    Probe& probe = a.AddComponent<Probe>(&events);
    engine.StepFrames(1);
    events.clear();
    engine.Destroy(probe);
    engine.StepFrames(1);
    EXPECT_EQ(events, (Events{"OnDisable A", "OnDestroy A"}));
    EXPECT_EQ(a.GetComponent<Probe>(), nullptr);
}

TEST(Lifecycle, SceneActivationWakesObjectsInHierarchyOrder) {
    Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
    TestEngine engine;
    Scene& loading = engine.CreateScene("Loading", false);
    GameObject& first = loading.CreateGameObject("First");
    GameObject& child = loading.CreateGameObject("Child", &first);
    GameObject& second = loading.CreateGameObject("Second");
    second.AddComponent<Probe>(&events);
    child.AddComponent<Probe>(&events);
    first.AddComponent<Probe>(&events);
    EXPECT_TRUE(events.empty());
    loading.Activate();
    EXPECT_EQ(events, (Events{"Awake First", "OnEnable First", "Awake Child", "OnEnable Child",
                              "Awake Second", "OnEnable Second"}));
}

// Every object of an activating scene or subtree reads as active before the first one wakes, so
// an earlier object may start a routine on a later one; the wake order stays hierarchy order.
TEST(Lifecycle, EarlierObjectCanStartARoutineOnALaterOneWhileActivating) {
    enum class Activation { Scene, Parent, Instantiate };
    for (const Activation how : {Activation::Scene, Activation::Parent, Activation::Instantiate}) {
        SCOPED_TRACE(static_cast<int>(how));
        Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
        TestEngine engine;
        switch (how) {
            case Activation::Scene: {
                Scene& loading = engine.CreateScene("Loading", false);
                loading.CreateGameObject("Switcher").AddComponent<Switcher>(&events, "Runner");
                loading.CreateGameObject("Runner").AddComponent<RoutineHost>();
                loading.Activate();
                break;
            }
            case Activation::Parent: {
                GameObject& dialogue = engine.Create("Dialogue");
                dialogue.SetActive(false);
                engine.Create("Switcher", &dialogue).AddComponent<Switcher>(&events, "Dialogue/Runner");
                engine.Create("Runner", &dialogue).AddComponent<RoutineHost>();
                dialogue.SetActive(true);
                break;
            }
            case Activation::Instantiate: {
                Scene& templates = engine.CreateScene("Templates", false);
                GameObject& dialogue = templates.CreateGameObject("Dialogue");
                templates.CreateGameObject("Switcher", &dialogue)
                    .AddComponent<Switcher>(&events, "Dialogue(Clone)/Runner");
                templates.CreateGameObject("Runner", &dialogue).AddComponent<RoutineHost>();
                engine.Instantiate(dialogue, engine.scene());
                break;
            }
        }
        engine.StepFrames(30);
        EXPECT_EQ(events, (Events{"runner active", "line 1 at frame 0", "line 2 at frame 30"}));
        EXPECT_TRUE(engine.Errors().empty()) << engine.Errors().front();
    }
}

TEST(Lifecycle, ObjectDeactivatedOrDestroyedByAnEarlierAwakeDoesNotWake) {
    Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
    TestEngine engine;
    Scene& loading = engine.CreateScene("Loading", false);
    GameObject& first = loading.CreateGameObject("First");
    GameObject& hidden = loading.CreateGameObject("Hidden");
    loading.CreateGameObject("HiddenChild", &hidden).AddComponent<Probe>(&events);
    GameObject& gone = loading.CreateGameObject("Gone");
    loading.CreateGameObject("Last").AddComponent<Probe>(&events);
    hidden.AddComponent<Probe>(&events);
    gone.AddComponent<Probe>(&events);
    Probe& probe = first.AddComponent<Probe>(&events);
    probe.onAwake = [&](Probe&) {
        hidden.SetActive(false);
        engine.DestroyImmediate(gone);
    };
    loading.Activate();
    EXPECT_EQ(events, (Events{"Awake First", "OnEnable First", "Awake Last", "OnEnable Last"}));
    EXPECT_FALSE(hidden.activeInHierarchy());
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
    TestEngine engine;
    GameObject& a = engine.Create("A");
    Probe& probe = a.AddComponent<Probe>(&events);
    engine.StepFrames(1);
    events.clear();
    probe.onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        engine.Create("New").AddComponent<Probe>(&events);
    };
    engine.StepFrames(2);
    EXPECT_EQ(events, (Events{"Update A", "Awake New", "OnEnable New", "LateUpdate A", "Start New",
                              "Update A", "Update New", "LateUpdate A", "LateUpdate New"}));
}

TEST(Lifecycle, InstantiateWakesTheCopyInsideTheCall) {
    Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
    TestEngine engine;
    GameObject& original = engine.Create("Prefab");
    original.SetActive(false);
    original.AddComponent<Probe>(&events);
    engine.Create("Child", &original).AddComponent<Probe>(&events);
    GameObject& parent = engine.Create("Parent");

    GameObject& copy = engine.Instantiate(original, &parent.transform());
    EXPECT_TRUE(events.empty()) << "the copy keeps the original's inactive state";
    copy.SetActive(true);
    EXPECT_EQ(events,
              (Events{"Awake Prefab(Clone)", "OnEnable Prefab(Clone)", "Awake Child", "OnEnable Child"}));
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    EXPECT_NE(copy.Id(), original.Id());
}

TEST(Lifecycle, ExceptionInUpdateIsLoggedAndOtherComponentsStillRun) {
    Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
    TestEngine engine;
    Probe& failing = engine.Create("Failing").AddComponent<Probe>(&events);
    engine.Create("Other").AddComponent<Probe>(&events);
    engine.StepFrames(1);
    events.clear();
    failing.onUpdate = [](Probe&) {
        Handle<GameObject> none;
        none->SetActive(false);
    };
    engine.StepFrames(1);
    EXPECT_EQ(events, (Events{"Update Failing", "Update Other", "LateUpdate Failing", "LateUpdate Other"}));
    EXPECT_EQ(engine.Errors(), (std::vector<std::string>{"MissingReference: the reference is not set"}));
}

class Idle : public Component {};

TEST(Lifecycle, ComponentsWithoutUpdateLeaveTheTickLists) {
    Events events;  // outlives the engine, whose teardown still calls OnDisable and OnDestroy
    TestEngine engine;
    engine.Create("Idle").AddComponent<Idle>();
    engine.Create("Probe").AddComponent<Probe>(&events);
    engine.StepFrames(2);
    EXPECT_EQ(engine.UpdateCount(), 1u);
    EXPECT_EQ(engine.LateUpdateCount(), 1u);
}

}  // namespace

namespace {

class WideTransform : public Transform {};

// Adds a Transform subtype to another object from its Start, after that object's own Transform has
// joined the tick lists this frame.
class TransformReplacer : public Component {
public:
    GameObject* target = nullptr;

protected:
    void Start() override { target->AddComponent<WideTransform>(); }
};

TEST(Lifecycle, ReplacingATransformThatAlreadyTicksLeavesNoDanglingEntry) {
    TestEngine engine;
    GameObject& target = engine.Create("Target");
    engine.Create("Replacer").AddComponent<TransformReplacer>().target = &target;
    target.transform().SetLocalPosition({1, 2, 3});
    engine.StepFrames(3);  // under ASan a stale tick-list entry is a use after free
    EXPECT_NE(dynamic_cast<WideTransform*>(&target.transform()), nullptr);
    EXPECT_EQ(target.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(engine.Errors().empty());
}

}  // namespace

TEST(Lifecycle, InstantiateCopiesThePoseOfEveryObjectOfTheTree) {
    TestEngine engine;
    GameObject& root = engine.Create("Root");
    root.transform().SetLocalPosition({1, 2, 3});
    GameObject& child = engine.Create("Child", &root);
    child.transform().SetLocalPosition({0, 1.5f, 0});
    child.transform().SetLocalScale({0.5f, 2, 0.5f});
    child.transform().SetLocalEulerAngles({0, 90, 0});
    GameObject& copy = engine.Instantiate(root, engine.scene());
    ASSERT_EQ(copy.children().size(), 1u);
    const Transform& copied = copy.children()[0]->transform();
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copied.localPosition(), child.transform().localPosition());
    EXPECT_EQ(copied.localScale(), child.transform().localScale());
    EXPECT_EQ(copied.localRotation(), child.transform().localRotation());
}
