/*
 * Checks how touches and mouse input find the object under them and which handlers get called.
 * Input is queued on the InputModule and takes effect when the engine steps; probe components on
 * the objects then write what they receive into the fixture's log. HitsAt skips input and asks the
 * EventSystem directly for everything under a point, topmost first. Positions are in screen
 * pixels, with (540, 960) as the centre that most tests aim at.
 */
#include "engine/ui/EventSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Toggle.h"

#include "tests/support/TestEngine.h"

namespace {

// Records the pointer events its object takes as "<event> <object>".
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    // Keeps a reference, so probes on several objects can share one log and the order of events
    // between objects shows up in it.
    explicit PointerProbe(std::vector<std::string>& log) : _log(log) {}
    void OnPointerDown(PointerEventData&) override { _log.push_back("down " + gameObject().Name()); }
    void OnPointerUp(PointerEventData&) override { _log.push_back("up " + gameObject().Name()); }
    void OnPointerClick(PointerEventData&) override { _log.push_back("click " + gameObject().Name()); }

private:
    std::vector<std::string>& _log;
};

// Records enter and exit as "<event> <object>".
class HoverProbe : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    explicit HoverProbe(std::vector<std::string>& log) : _log(log) {}
    void OnPointerEnter(PointerEventData&) override { _log.push_back("enter " + gameObject().Name()); }
    void OnPointerExit(PointerEventData&) override { _log.push_back("exit " + gameObject().Name()); }

private:
    std::vector<std::string>& _log;
};

// A 1080 x 1920 screen with an overlay canvas and an input module.
class UiScene : public ::testing::Test {
protected:
    // The input module turns queued touches and mouse moves into pointer events. The canvas is
    // left at its default settings and is the parent of images that name no other.
    UiScene() {
        engine.Create("EventSystem").AddComponent<StandaloneInputModule>();
        canvas = &engine.Create("Canvas").AddComponent<Canvas>();
    }
    // An image centred at `center` (screen pixels, for a canvas of scale 1) of the given size.
    Image& AddImage(const std::string& name, glm::vec2 center, glm::vec2 size, GameObject* parent = nullptr,
                    Canvas* under = nullptr) {
        // An explicit parent wins, then the given canvas, then the fixture's own.
        GameObject& object =
            engine.Create(name, parent != nullptr ? parent : &(under ? *under : *canvas).gameObject());
        Image& image = object.AddComponent<Image>();
        // The cast is unchecked and counts on the object having a RectTransform by now, so it has
        // to stay after the Image is added.
        auto& rect = static_cast<RectTransform&>(object.transform());
        rect.SetSizeDelta(size);
        // Sets the absolute position, so a child is placed by screen pixels too and not by its
        // offset from the parent.
        rect.SetPosition({center.x, center.y, 0});
        return image;
    }
    std::vector<std::string> HitsAt(glm::vec2 point) {
        EventSystem& events = engine.Module<EventSystem>();
        // Tests call this without stepping a frame after they move or disable things, so the
        // canvases are brought up to date here first.
        events.UpdateCanvases();
        std::vector<RaycastResult> results;
        events.RaycastAll(point, results);
        std::vector<std::string> names;
        for (const RaycastResult& result : results) {
            names.push_back(result.gameObject->Name());
        }
        return names;
    }
    void Tap(glm::vec2 point, int finger = 0) {
        // Queues a whole tap before stepping and then runs two frames so that press and release
        // are both handled.
        InputModule& input = engine.Module<InputModule>();
        input.QueueTouch(finger, TouchPhase::Began, point);
        input.QueueTouch(finger, TouchPhase::Ended, point);
        engine.StepFrames(2);
    }

    TestEngine engine;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(UiScene, RaycastsHitTopMostFirstAndHonourRaycastTargets) {
    Image& back = AddImage("Back", {540, 960}, {400, 400});
    AddImage("Child", {540, 960}, {100, 100}, &back.gameObject());
    AddImage("Front", {600, 960}, {200, 200});
    // Covers the whole screen as the last child, so it would head every list if it weren't taken
    // out of raycasts.
    AddImage("Glass", {540, 960}, {1080, 1920}).SetRaycastTarget(false);
    Canvas& popup = engine.Create("Popup").AddComponent<Canvas>();
    popup.SetSortingOrder(5);
    AddImage("Dialog", {540, 1100}, {200, 400}, nullptr, &popup);

    struct Row {
        glm::vec2 point;
        std::vector<std::string> hits;
    };
    // Dialog covers x 440 to 640 and y 900 to 1300, Front x 500 to 700, Child x 490 to 590 and
    // Back x 340 to 740. The point (700, 960) lies right on Front's edge, and the edge still
    // counts as a hit.
    const Row rows[] = {
        {{540, 960}, {"Dialog", "Front", "Child", "Back"}},  // higher sorting order, then hierarchy order
        {{700, 960}, {"Front", "Back"}},
        {{400, 800}, {"Back"}},
        {{50, 50}, {}},  // only the non-target glass covers it
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.point.x) + "," + std::to_string(row.point.y));
        EXPECT_EQ(HitsAt(row.point), row.hits);
    }

    // Disabled canvases, graphics and inactive objects are not hit.
    popup.SetEnabled(false);
    // Each of the three ways of switching something off removes one name from the first row's
    // list, and Back alone is left.
    engine.scene().Find("Canvas/Front")->GetComponent<Image>()->SetEnabled(false);
    back.gameObject().transform().GetChild(0).gameObject().SetActive(false);
    EXPECT_EQ(HitsAt({540, 960}), (std::vector<std::string>{"Back"}));
}

TEST_F(UiScene, OverlayCanvasesAreAboveCameraCanvasesWhateverTheirOrder) {
    GameObject& cameraObject = engine.Create("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    Canvas& world = engine.Create("CameraCanvas").AddComponent<Canvas>();
    world.SetRenderMode(RenderMode::ScreenSpaceCamera);
    world.SetWorldCamera(&camera);
    world.SetPlaneDistance(5.0f);
    // The sorting orders are set against the expected result: if they were compared across render
    // modes, the camera canvas would come first.
    world.SetSortingOrder(100);
    canvas->SetSortingOrder(-100);
    // Canvas units are screen pixels on both canvases; the camera canvas's rectangle sits in front
    // of the camera, centred on the screen.
    GameObject& onCamera = engine.Create("OnCamera", &world.gameObject());
    onCamera.AddComponent<Image>();
    static_cast<RectTransform&>(onCamera.transform()).SetAnchoredPosition({0, 0});
    AddImage("Overlay", {540, 960}, {100, 100});
    EXPECT_EQ(HitsAt({540, 960}), (std::vector<std::string>{"Overlay", "OnCamera"}));
    // Eighty pixels off the centre is outside both images, while an offset of 40 each way is
    // inside both; Overlay reaches 50 to each side.
    EXPECT_EQ(HitsAt({540 + 80, 960}), (std::vector<std::string>{}));
    EXPECT_EQ(HitsAt({540 + 40, 960 - 40}), (std::vector<std::string>{"Overlay", "OnCamera"}));
}

TEST_F(UiScene, TapClicksTheButtonUnderTheFingerAndAPressThatLeavesDoesNot) {
    Button& button = AddImage("Button", {540, 960}, {200, 100}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released away from it: no click.
    InputModule& input = engine.Module<InputModule>();
    input.QueueTouch(0, TouchPhase::Began, {540, 960});
    // Steps between press and release so that the button is really pressed before the finger lifts
    // elsewhere.
    engine.StepFrames(1);
    input.QueueTouch(0, TouchPhase::Ended, {100, 100});
    engine.StepFrames(1);
    EXPECT_EQ(clicks, 1);

    // A button that isn't interactable still lies under the finger, but the tap must not reach its
    // listeners.
    button.SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiScene, MouseClicksWhenNoFingerTouches) {
    Button& button = AddImage("Button", {540, 960}, {200, 100}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    InputModule& input = engine.Module<InputModule>();
    // No touch is queued in this test, so the mouse acts as the pointer. The point is inside the
    // button, which spans x 440 to 640 and y 910 to 1010.
    input.QueueMousePosition({560, 970});
    input.QueueMouseButton(0, true);
    input.QueueMouseButton(0, false);
    engine.StepFrames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiScene, ToggleFlipsOnClickAndReportsOnlyRealChanges) {
    Toggle& toggle = AddImage("Toggle", {540, 960}, {100, 100}).gameObject().AddComponent<Toggle>();
    Image& mark = AddImage("Check", {540, 960}, {50, 50}, &toggle.gameObject());
    // The mark lies over the toggle, so it's taken out of raycasts and the tap lands on the toggle
    // itself.
    mark.SetRaycastTarget(false);
    toggle.SetGraphic(&mark);
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    // The toggle starts on, so the tap turns it off and reports false. Setting it off again
    // changes nothing and is silent, setting it on reports true, and the last call reports nothing
    // but still hides the mark.
    Tap({540, 960});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.enabled());
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(mark.enabled());
}

TEST_F(UiScene, PressAndReleaseGoToTheObjectWhereThePressBegan) {
    Image& left = AddImage("Left", {300, 960}, {200, 200});
    left.gameObject().AddComponent<PointerProbe>(log);
    Image& right = AddImage("Right", {800, 960}, {200, 200});
    right.gameObject().AddComponent<PointerProbe>(log);
    // A child without handlers passes the press to its parent.
    AddImage("Icon", {300, 960}, {50, 50}, &left.gameObject());
    InputModule& input = engine.Module<InputModule>();
    input.QueueTouch(0, TouchPhase::Began, {300, 960});
    engine.StepFrames(1);
    input.QueueTouch(0, TouchPhase::Moved, {305, 962});
    // Released over Right, yet the release belongs to Left, where the press began. Right logs
    // nothing, and as the two objects differ there is no click.
    input.QueueTouch(0, TouchPhase::Ended, {800, 960});
    engine.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"down Left", "up Left"}));
}

TEST_F(UiScene, WorldCollidersTakePointerEventsThroughTheCameraAndUiCoversThem) {
    GameObject& cameraObject = engine.Create("Camera");
    cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<PhysicsRaycaster>();
    GameObject& crate = engine.Create("Crate");
    // Both boxes lie straight ahead of the camera, so the ray through the screen centre meets
    // them. Crate is nearer and takes the events, while the raycast still lists Far behind it.
    crate.transform().SetPosition({0, 0, 5});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<PointerProbe>(log);
    GameObject& far = engine.Create("Far");
    far.transform().SetPosition({0, 0, 9});
    far.AddComponent<BoxCollider>();
    far.AddComponent<PointerProbe>(log);

    Tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"down Crate", "up Crate", "click Crate"}));
    EXPECT_EQ(HitsAt({540, 960}), (std::vector<std::string>{"Crate", "Far"}));

    log.clear();
    // A mask with layer 3 alone leaves out the layer the boxes are on, so the same tap finds
    // nothing.
    cameraObject.GetComponent<PhysicsRaycaster>()->SetEventMask(1u << 3);
    Tap({540, 960});
    EXPECT_TRUE(log.empty());

    cameraObject.GetComponent<PhysicsRaycaster>()->SetEventMask(LayerMask::kEverything);
    // The panel has no handlers of its own but still covers the crate: UI hits come before
    // colliders, and the press isn't passed on to the world behind it.
    AddImage("Panel", {540, 960}, {300, 300});
    InputModule& input = engine.Module<InputModule>();
    input.QueueTouch(4, TouchPhase::Began, {540, 960});
    engine.StepFrames(1);
    // The query takes the finger's id, here 4, and is true just while that finger is down over
    // something.
    EXPECT_TRUE(engine.Module<EventSystem>().IsPointerOverGameObject(4));
    input.QueueTouch(4, TouchPhase::Ended, {540, 960});
    engine.StepFrames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(engine.Module<EventSystem>().IsPointerOverGameObject(4));
}

TEST_F(UiScene, ACameraStandingInATriggerVolumeStillPressesWhatItSees) {
    GameObject& cameraObject = engine.Create("Camera");
    cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<PhysicsRaycaster>();
    GameObject& zone = engine.Create("Zone");
    // The box reaches 2 units to each side of the origin, where the camera stands, so the
    // pointer's ray begins inside it. The zone must neither take the press nor appear among the
    // hits, and Crate at z = 5 gets both.
    zone.AddComponent<BoxCollider>().SetSize({4, 4, 4});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone.AddComponent<PointerProbe>(log);
    GameObject& crate = engine.Create("Crate");
    crate.transform().SetPosition({0, 0, 5});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<PointerProbe>(log);

    Tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"down Crate", "up Crate", "click Crate"}));
    EXPECT_EQ(HitsAt({540, 960}), (std::vector<std::string>{"Crate"}));
}

// A panel with a button inside it, both answering enter and exit, and a second panel beside it.
TEST_F(UiScene, PointerEntersAndExitsEveryObjectOfTheChainItCrosses) {
    Image& panel = AddImage("Panel", {540, 960}, {600, 600});
    panel.gameObject().AddComponent<HoverProbe>(log);
    AddImage("Button", {540, 960}, {200, 100}, &panel.gameObject())
        .gameObject()
        .AddComponent<HoverProbe>(log);
    AddImage("Other", {540, 1500}, {200, 200}).gameObject().AddComponent<HoverProbe>(log);
    InputModule& input = engine.Module<InputModule>();
    struct Row {
        glm::vec2 mouse;
        std::vector<std::string> events;
    };
    // The rows build on each other, each starting where the last one left the mouse, so their
    // order matters. When the pointer changes objects, the exits come before the enters.
    const Row rows[] = {
        {{540, 960}, {"enter Button", "enter Panel"}},  // from nothing onto the button, leaf first
        {{540, 960}, {}},                               // still over it: nothing
        {{540, 800}, {"exit Button"}},                  // onto the panel only: the panel stays entered
        {{540, 1500}, {"exit Panel", "enter Other"}},
        {{50, 50}, {"exit Other"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mouse.y);
        // Cleared for each row so that the comparison sees the events of this one move.
        log.clear();
        input.QueueMousePosition(row.mouse);
        engine.StepFrames(1);
        EXPECT_EQ(log, row.events);
    }

    // A finger enters where it lands, before its press, and leaves everything when it lifts.
    panel.gameObject().AddComponent<PointerProbe>(log);
    log.clear();
    Tap({540, 960});
    // The mouse was last over nothing, so the finger enters the whole chain anew. Button has no
    // press handler, so the press climbs to Panel and the click goes there too. The exits come
    // after the click, innermost object first.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Button", "enter Panel", "down Panel", "up Panel",
                                             "click Panel", "exit Button", "exit Panel"}));
}
