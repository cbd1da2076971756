#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/data/Asset.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include "game/dialogue/DrawingController.h"
#include "game/dialogue/SignContractCommandListener.h"
#include "game/variables/EventObject.h"

#include "driver/PlayerDriver.h"
#include "tests/game/dialogue/DialogueTestScene.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr int kContractLayer = 8;
// The camera sees 10 units of height over the 1920-pixel screen: 192 pixels per unit, (0, 0) at
// the centre of the screen.
glm::vec2 ScreenPoint(float x, float y) {
    return {540.0f + 192.0f * x, 960.0f + 192.0f * y};
}

// A 4 x 4 contract sheet at z = 0 seen by an orthographic camera, the brush with its sprite, the
// finish button and the drawing surface.
class DrawingControllerTest : public testing::Test {
protected:
    DrawingControllerTest() {
        GameObject& cameraObject = _engine.Create("Contract Camera");
        cameraObject.transform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(5.0f);
        GameObject& sheet = _engine.Create("Sheet");
        sheet.SetLayer(kContractLayer);
        sheet.AddComponent<BoxCollider>().SetSize({4, 4, 0.1f});
        GameObject& brush = _engine.Create("Brush");
        _sprite = _engine.Create("Mark", &brush).AddComponent<SpriteRenderer>();
        _button = _engine.Create("Finish Button");
        _ink = &_engine.Module<AssetDatabase>().Create<Texture>("Ink");

        _clear = _engine.Create("Clear Button");
        GameObject& surface = _engine.Create("Surface");
        surface.SetActive(false);
        _drawing = surface.AddComponent<DrawingController>();
        _drawing->_camera = camera;
        _drawing->_brush = brush.transform();
        _drawing->_contractLayer.value = 1u << kContractLayer;
        _drawing->_brushSpriteRenderer = _sprite;
        _drawing->_finishButton = _button;
        _drawing->_clearButton = _clear;
        _drawing->_renderTextures = {_ink};
        _drawing->_onFinished.AddListener(HandlerList<>([this] { ++_finished; }));
        _button->SetActive(false);
        surface.SetActive(true);
    }

    // Where the brush lays its mark this frame: "x,y len L" (the mark's length beyond its width, in
    // units), or "none" while the brush is hidden.
    std::string Mark() const {
        Transform& brush = *_drawing->_brush.Get();
        if (!brush.gameObject().activeSelf()) {
            return "none";
        }
        const glm::vec3 at = brush.position();
        const float length = (_sprite->size().y - 1.0f) * brush.localScale().x;
        char text[64];
        std::snprintf(text, sizeof text, "%.2f,%.2f len %.2f", at.x, at.y, length);
        return text;
    }

    TestEngine _engine;
    PlayerDriver _driver{_engine};
    Handle<SpriteRenderer> _sprite;
    Handle<GameObject> _button;
    Handle<GameObject> _clear;
    Texture* _ink = nullptr;
    Handle<DrawingController> _drawing;
    int _finished = 0;
};

TEST_F(DrawingControllerTest, TheInkTextureIsTheScreensSizeAndBlankAndTheBrushWaitsHidden) {
    EXPECT_EQ(_ink->width(), 1080);
    EXPECT_EQ(_ink->height(), 1920);
    EXPECT_EQ(_ink->clearRequests(), 1u);  // the last contract's ink is gone
    EXPECT_EQ(Mark(), "none");
    EXPECT_FALSE(_button->activeSelf());
}

// The seal is offered for a stroke of some length only: a tap leaves its square mark (and the clear
// button) but no seal; a touch beside the sheet leaves nothing at all.
TEST_F(DrawingControllerTest, ATapLeavesOneSquareMarkButOffersNoSeal) {
    _driver.TapAt(ScreenPoint(0.5f, -0.5f));
    EXPECT_EQ(Mark(), "0.50,-0.50 len 0.00");
    EXPECT_FLOAT_EQ(_drawing->_brush->localScale().x, 0.05f);
    EXPECT_FALSE(_button->activeSelf());
    EXPECT_TRUE(_clear->activeSelf());

    _driver.TapAt(ScreenPoint(2.5f, 0.0f));  // beside the sheet
    _driver.TapAt(ScreenPoint(0.0f, 0.0f));
    EXPECT_FALSE(_button->activeSelf());
}

TEST_F(DrawingControllerTest, ATapOffTheContractDrawsNothingAndShowsNoButton) {
    _driver.TapAt(ScreenPoint(2.5f, 0.0f));
    EXPECT_EQ(Mark(), "none");
    EXPECT_FALSE(_button->activeSelf());
    EXPECT_FALSE(_clear->activeSelf());
}

// Short strokes add up: the seal comes when the ink reaches half a unit, whether in one stroke or
// several; a finger that wobbles in place or slides beside the sheet adds nothing.
TEST_F(DrawingControllerTest, TheSealIsOfferedOnceTheInkReachesItsLength) {
    struct Stroke {
        float fromX, toX, y;
        bool sealAfter;
    };
    const Stroke strokes[] = {
        {-1.0f, -0.8f, 0.0f, false},  // 0.2
        {2.1f, 3.0f, 0.0f, false},    // beside the sheet: no ink
        {0.0f, 0.25f, 1.0f, false},   // 0.45 in all
        {0.5f, 0.56f, 1.0f, true},    // 0.51
    };
    for (const Stroke& stroke : strokes) {
        SCOPED_TRACE(stroke.fromX);
        _driver.Press(ScreenPoint(stroke.fromX, stroke.y));
        _driver.Step();
        _driver.Step();  // resting in place
        _driver.MoveFinger(ScreenPoint(stroke.toX, stroke.y));
        _driver.Step();
        _driver.Release();
        _driver.Step();
        EXPECT_EQ(_button->activeSelf(), stroke.sealAfter);
    }
}

// Clear wipes the ink (the texture is cleared again, the brush hidden so it cannot stamp its last
// segment back) and takes the seal away until a new stroke is long enough.
TEST_F(DrawingControllerTest, ClearWipesTheStrokeAndTheSealUntilANewOne) {
    auto stroke = [&](float fromX, float toX) {
        _driver.Press(ScreenPoint(fromX, 0.0f));
        _driver.Step();
        _driver.MoveFinger(ScreenPoint(toX, 0.0f));
        _driver.Step();
        _driver.Release();
        _driver.Step();
    };
    stroke(-1.0f, 1.0f);
    ASSERT_TRUE(_button->activeSelf());
    ASSERT_TRUE(_clear->activeSelf());
    _drawing
        ->Clear();  // the clear button's call; the contract scene's own button is tapped in its play-through
    EXPECT_EQ(_ink->clearRequests(), 2u);
    EXPECT_EQ(Mark(), "none");
    EXPECT_FALSE(_button->activeSelf());
    EXPECT_FALSE(_clear->activeSelf());

    stroke(-1.0f, -0.7f);  // too short on its own: what was cleared does not count
    EXPECT_FALSE(_button->activeSelf());
    EXPECT_TRUE(_clear->activeSelf());
    stroke(0.0f, 1.0f);
    EXPECT_TRUE(_button->activeSelf());
}

TEST_F(DrawingControllerTest, SamplesAreJoinedAcrossTheirGapButAStrokeOffTheEdgeAndBackIsTwoStrokes) {
    std::vector<std::string> marks;
    auto sample = [&] {
        _driver.Step();
        marks.push_back(Mark());
    };
    _driver.Press(ScreenPoint(-1.0f, 0.0f));
    sample();
    _driver.MoveFinger(ScreenPoint(0.0f, 0.0f));
    sample();
    _driver.MoveFinger(ScreenPoint(1.5f, 0.0f));
    sample();
    _driver.MoveFinger(ScreenPoint(2.5f, 0.0f));  // off the sheet: the mark stays where it was
    sample();
    _driver.MoveFinger(ScreenPoint(1.0f, 1.0f));  // back on: a new stroke, not a line across the gap
    sample();
    _driver.MoveFinger(ScreenPoint(1.0f, 0.0f));
    sample();
    _driver.Release();
    sample();
    EXPECT_EQ(marks,
              (std::vector<std::string>{"-1.00,0.00 len 0.00", "-0.50,0.00 len 1.00", "0.75,0.00 len 1.50",
                                        "0.75,0.00 len 1.50", "1.00,1.00 len 0.00", "1.00,0.50 len 1.00",
                                        "1.00,0.00 len 0.00"}));  // the lifting frame
}

// A fast zigzag delivers many finger samples between two frames; each becomes a segment of its
// own (the brush and copies of it, all placed in that frame), so the ink keeps every turn.
TEST_F(DrawingControllerTest, EverySampleBetweenTwoFramesIsASegmentSoAZigzagStaysAZigzag) {
    _driver.Press(ScreenPoint(-1.5f, 0.0f));
    _driver.Step();
    for (int i = 1; i <= 8; ++i) {
        _driver.MoveFinger(ScreenPoint(-1.5f + 0.375f * static_cast<float>(i), i % 2 == 1 ? 1.0f : -1.0f));
    }
    _driver.Step();
    // The segments' middles, in the order drawn: the brush, then its copies.
    std::vector<glm::vec3> middles = {_drawing->_brush->position()};
    for (const Handle<Transform>& copy : _drawing->_extraBrushes) {
        if (copy && copy->gameObject().activeSelf()) {
            middles.push_back(copy->position());
        }
    }
    ASSERT_EQ(middles.size(), 8u) << "one segment per sample";
    for (std::size_t i = 0; i < middles.size(); ++i) {
        SCOPED_TRACE(i);
        // Segment i runs from sample i to sample i + 1 (sample 0 is the press): its middle is
        // between their x, and its height alternates around the zigzag's centre line.
        EXPECT_NEAR(middles[i].x, -1.5f + 0.375f * (static_cast<float>(i) + 0.5f), 1e-3f);
        const float from = i == 0 ? 0.0f : (i % 2 == 1 ? 1.0f : -1.0f);
        const float to = (i + 1) % 2 == 1 ? 1.0f : -1.0f;
        EXPECT_NEAR(middles[i].y, 0.5f * (from + to), 1e-3f);
    }
    // The next frame, without new samples, shows the brush alone again.
    _driver.Step();
    for (const Handle<Transform>& copy : _drawing->_extraBrushes) {
        EXPECT_FALSE(copy && copy->gameObject().activeSelf());
    }
}

TEST_F(DrawingControllerTest, FinishingSignsOnceEvenWithoutInkAndStopsTheDrawing) {
    _drawing->Finish();
    _drawing->Finish();
    EXPECT_EQ(_finished, 1);
    EXPECT_FALSE(_button->activeSelf());
    _driver.TapAt(ScreenPoint(0.0f, 0.0f));
    EXPECT_EQ(Mark(), "none");
    EXPECT_FALSE(_button->activeSelf());
}

// The command hides the chat and holds the script until the signed event; the chat comes back only
// when asked for, after the script has gone on.
TEST(SignContractCommandListener, TheScriptGoesOnAtTheSignatureAndTheChatComesBackOnlyWhenAsked) {
    TestEngine engine;
    DialogueTestScene dialogue(engine);
    auto& signedEvent = engine.Module<AssetDatabase>().Create<EventObject>("ContractSigned");
    GameObject& chat = engine.Create("Chat");
    GameObject& object = engine.Create("Contract Command");
    object.SetActive(false);
    auto& listener = object.AddComponent<SignContractCommandListener>();
    listener._dialogueRunner = &dialogue.runnerVariable;
    listener._contractSignedEvent = &signedEvent;
    listener._dialogueParent = chat;
    int opened = 0;
    listener._onOpenContract.AddListener(HandlerList<>([&] { ++opened; }));
    object.SetActive(true);

    // Each line notes whether the chat was shown when it arrived.
    dialogue.Play("<<sign_contract>>\nFirst.\n<<sign_contract reopen_dialogue>>\nSecond.");
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(chat.activeSelf());
    EXPECT_EQ(dialogue.view.transcript, std::vector<std::string>{});

    std::vector<bool> chatShownAtLine;
    dialogue.view.onLine = [&] {
        chatShownAtLine.push_back(chat.activeSelf());
    };
    signedEvent.Invoke();
    EXPECT_EQ(dialogue.view.transcript, std::vector<std::string>{"First."});
    EXPECT_EQ(opened, 2);  // the second command came at once
    EXPECT_FALSE(chat.activeSelf());

    signedEvent.Invoke();
    EXPECT_EQ(dialogue.view.transcript, (std::vector<std::string>{"First.", "Second."}));
    EXPECT_TRUE(chat.activeSelf());
    signedEvent.Invoke();  // nothing is waiting any more
    EXPECT_EQ(dialogue.view.transcript.size(), 2u);
    // "Second." arrived while the chat was still hidden: the script goes on before it comes back.
    EXPECT_EQ(chatShownAtLine, (std::vector<bool>{false, false}));
}

}  // namespace
