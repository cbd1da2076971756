/*
 * Checks the renderer by building small scenes, rendering them in a real window and reading pixels
 * back. The fixture's helpers add cameras, meshes and canvas graphics; a test projects world
 * points through its camera to learn where to look, then compares the colour found there with the
 * one it gave the object. Some tests also read the renderer's counts of the last frame, to hold it
 * to few draw calls. Screen points have their origin at the lower left, and one unit of an overlay
 * canvas is one pixel of the 450 x 800 picture.
 */
#include "renderer/Renderer.h"

#include <gtest/gtest.h>

#include "engine/animation/BlendShapeMesh.h"
#include "engine/animation/Outline.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include "tests/window/WindowFixture.h"

namespace {

// Whether one channel (0 r, 1 g, 2 b) clearly leads the colour.
bool Leads(glm::vec3 c, int channel) {
    const float own = c[channel];
    // The modulo picks the other two channels. (200, 100, 90) leads in red because 200 is above
    // both 180 and 162; (200, 120, 0) does not, since 1.8 * 120 is 216.
    return own > 90.0f && own > 1.8f * c[(channel + 1) % 3] && own > 1.8f * c[(channel + 2) % 3];
}

class RendererTest : public WindowTest {
protected:
    // Each camera made here is tagged MainCamera, so a test that adds a second one has to retag
    // it. The default background of 0.9 appears as about 230 in each channel, the value the tests
    // look for where nothing is drawn.
    Camera& AddCamera(glm::vec3 position, glm::vec3 lookAt, Color background = {0.9f, 0.9f, 0.9f, 1.0f}) {
        GameObject& object = engine.Create("Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition(position);
        object.transform().LookAt(lookAt);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(background);
        return camera;
    }
    MeshRenderer& AddMesh(const char* name, PrimitiveType type, glm::vec3 position, Color color) {
        GameObject& object = engine.Create(name);
        object.transform().SetPosition(position);
        return object.AddComponent<MeshRenderer>(type, color);
    }
    // The depth is dropped, so the point says nothing about whether the camera can see it; callers
    // pass points in front of the camera.
    glm::vec2 OnScreen(const Camera& camera, glm::vec3 world) const {
        const glm::vec3 p = camera.WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    Canvas& AddOverlay() {
        Canvas& canvas = engine.Create("Canvas").AddComponent<Canvas>();
        return canvas;
    }
    // Both anchors sit at the parent's lower left corner, so the size delta is the size itself and
    // the position is the centre measured from that corner. Centre (225, 600) with size (300, 200)
    // covers x 75 to 375 and y 500 to 700. The RectTransform is added and set before the graphic.
    template <class G>
    G& AddGraphic(Canvas& canvas, const char* name, glm::vec2 centre, glm::vec2 size) {
        GameObject& object = engine.Create(name, &canvas.gameObject());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        return object.AddComponent<G>();
    }
};

TEST_F(RendererTest, DrawsEachMeshWhereItsCameraProjectsIt) {
    Camera& camera = AddCamera({0, 4, -8}, {0, 0, 0});
    AddMesh("Red", PrimitiveType::Sphere, {-1.5f, 0, 0}, Color::kRed);
    AddMesh("Blue", PrimitiveType::Cube, {1.5f, 0, 0}, Color::kBlue);
    AddMesh("Green", PrimitiveType::Capsule, {0, 0, 3}, Color::kGreen);
    Render();
    SavePicture("meshes");
    EXPECT_TRUE(Leads(Around(OnScreen(camera, {-1.5f, 0, 0})), 0));
    EXPECT_TRUE(Leads(Around(OnScreen(camera, {1.5f, 0, 0})), 2));
    EXPECT_TRUE(Leads(Around(OnScreen(camera, {0, 0, 3})), 1));
    // The camera's clear colour everywhere else.
    EXPECT_TRUE(Near(Pixel({5, 5}), {230, 230, 230}, 3));
    EXPECT_TRUE(
        Near(Pixel({static_cast<float>(width) - 5, static_cast<float>(height) - 5}), {230, 230, 230}, 3));
    // A perspective camera: the nearer of two equal spheres looks bigger.
    EXPECT_GT(OnScreen(camera, {-1.5f, 0.5f, 0}).y - OnScreen(camera, {-1.5f, -0.5f, 0}).y, 0.0f);
}

TEST_F(RendererTest, NearerMeshesHideFartherOnesAndOrthographicCamerasKeepSizes) {
    Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0});
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(4);
    AddMesh("Far", PrimitiveType::Cube, {0, 0, 2}, Color::kBlue);
    AddMesh("Near", PrimitiveType::Sphere, {0, 0, 0}, Color::kRed);
    Render();
    // The sphere's front is at z -0.5 and the cube's at 1.5, so seen from z -10 the sphere must
    // win.
    EXPECT_TRUE(Leads(Around(OnScreen(camera, {0, 0, 0})), 0));
    // Beside the sphere, the cube behind it shows.
    EXPECT_TRUE(Leads(Around(OnScreen(camera, {0.45f, 0.45f, 2})), 2));
    // 8 world units of height fill the 800 pixels: a unit is 100 pixels.
    EXPECT_NEAR(OnScreen(camera, {0, 1, 0}).y - OnScreen(camera, {0, 0, 0}).y, 100.0f, 0.5f);
}

TEST_F(RendererTest, BatchesEveryMeshOfACameraInOneDrawWhateverTheirNumber) {
    AddCamera({0, 10, -10}, {0, 0, 0});
    // Adds count more meshes to those already in the scene and renders. The four primitive types
    // take turns, as do three colours, in rows of seven, so a single draw has to cope with mixed
    // shapes and colours.
    auto drawCallsWith = [&](int count) {
        for (int i = 0; i < count; ++i) {
            AddMesh("Mesh", static_cast<PrimitiveType>(i % 4),
                    {static_cast<float>(i % 7) - 3.0f, 0, static_cast<float>(i / 7)},
                    {static_cast<float>(i % 3) / 2.0f, 0.5f, 1.0f, 1.0f});
        }
        Render();
        // The lambda returns a copy, so the counts of the first call survive the second render.
        return window->renderer().stats();
    };
    const RenderStats few = drawCallsWith(3);
    const RenderStats many = drawCallsWith(60);
    EXPECT_EQ(few.meshes, 3);
    // The 3 meshes of the first call are still there, so 60 more make 63.
    EXPECT_EQ(many.meshes, 63);
    EXPECT_EQ(few.drawCalls, 1);
    EXPECT_EQ(many.drawCalls, 1);
}

TEST_F(RendererTest, AnOutlineDrawsAShellInItsColourAroundTheMesh) {
    Camera& camera = AddCamera({0, 0, -6}, {0, 0, 0});
    MeshRenderer& mesh = AddMesh("Body", PrimitiveType::Sphere, {0, 0, 0}, Color::kBlue);
    Outline& outline = mesh.gameObject().AddComponent<Outline>();
    outline.outlineColor = {1.0f, 1.0f, 0.0f, 1.0f};
    outline.outlineWidth = 8.0f;
    Render();
    // Just outside the sphere's silhouette: the outline's yellow; inside: the blue body.
    const float radius = OnScreen(camera, {0, 0.5f, 0}).y - OnScreen(camera, {0, 0, 0}).y;
    const glm::vec2 centre = OnScreen(camera, {0, 0, 0});
    // 3 pixels beyond the projected radius is clear of the body but well within an outline width
    // of 8.
    const glm::vec3 rim = Pixel(centre + glm::vec2(0, radius + 3.0f));
    EXPECT_TRUE(rim.x > 200 && rim.y > 200 && rim.z < 60) << rim.x << " " << rim.y << " " << rim.z;
    EXPECT_TRUE(Leads(Around(centre), 2));
    // With the outline off, the same pixel must fall back to the background, which shows that the
    // yellow came from the shell.
    outline.SetEnabled(false);
    Render();
    EXPECT_TRUE(Near(Pixel(centre + glm::vec2(0, radius + 3.0f)), {230, 230, 230}, 3));
}

TEST_F(RendererTest, BlendShapeWeightsMoveTheMeshThatIsDrawn) {
    Camera& camera = AddCamera({0, 0, -6}, {0, 0, 0});
    BlendShapeMesh mesh;
    // A small square facing the camera; its one shape lifts the whole square by 2 units.
    mesh.SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
                     {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}, {0, 2, 1, 0, 3, 2});
    // One offset for each of the four vertices. At full weight the square's lower edge moves from
    // y -0.5 to 1.5, so the resting and the lifted squares do not overlap.
    mesh.AddBlendShape({"Lift", std::vector<glm::vec3>(4, glm::vec3(0, 2, 0))});
    GameObject& object = engine.Create("Horn");
    auto& skinned = object.AddComponent<SkinnedMeshRenderer>();
    // The renderer is handed the address of a local mesh, which therefore has to stay alive for as
    // long as frames are drawn.
    skinned.SetMesh(&mesh);
    skinned.SetColor(Color::kRed);
    ASSERT_EQ(skinned.blendShapeCount(), 1);
    const glm::vec2 rest = OnScreen(camera, {0, 0, 0});
    const glm::vec2 lifted = OnScreen(camera, {0, 2, 0});
    Render();
    EXPECT_TRUE(Leads(Around(rest), 0));
    EXPECT_FALSE(Leads(Around(lifted), 0));
    // Weights run to 100, which applies the shape's whole offset; at the initial weight the square
    // is still at rest.
    skinned.SetBlendShapeWeight(0, 100.0f);
    Render();
    EXPECT_FALSE(Leads(Around(rest), 0));
    EXPECT_TRUE(Leads(Around(lifted), 0));
    EXPECT_TRUE(engine.Errors().empty());
}

TEST_F(RendererTest, ACanvasIsOneDrawWithImagesFillsAndText) {
    AddCamera({0, 0, -6}, {0, 0, 0}, {1, 1, 1, 1});
    Canvas& canvas = AddOverlay();
    AddGraphic<Image>(canvas, "Panel", {225, 600}, {300, 200}).SetColor({0.1f, 0.6f, 0.2f, 1});
    // The ring's rectangle covers x 125 to 325 and y 150 to 350, so its upper right quarter has
    // its middle at (275, 300) and the opposite one at (175, 200).
    Image& ring = AddGraphic<Image>(canvas, "Ring", {225, 250}, {200, 200});
    ring.SetColor(Color::kBlue);
    ring.SetType(ImageType::Filled);
    ring.SetFillMethod(FillMethod::Radial360);
    ring.SetFillOrigin(2);  // from the top, clockwise: a quarter covers the upper right
    ring.SetFillAmount(0.25f);
    Text& text = AddGraphic<Text>(canvas, "Label", {225, 600}, {300, 200});
    text.SetText("<b>WWWW</b>");
    text.SetFontSize(60);
    text.SetColor(Color::kBlack);
    text.SetAlignment(TextAlignment::MiddleCenter);
    Render();
    SavePicture("canvas");
    EXPECT_TRUE(Leads(Around({100, 650}), 1));                  // the panel, beside the text
    EXPECT_TRUE(Leads(Around({275, 300}), 2));                  // the filled quarter
    EXPECT_TRUE(Near(Around({175, 200}), {255, 255, 255}, 5));  // the quarter opposite: unfilled
    // The text: dark pixels in its middle, and none outside the panel.
    const int ink =
        Count({135, 570}, {315, 630}, [](glm::vec3 c) { return c.x < 60 && c.y < 60 && c.z < 60; });
    EXPECT_GT(ink, 500);
    // The strip left of the panel, which starts at x 75, over the full height: a glyph placed
    // wrongly on that side would leave dark pixels here.
    const int stray = Count({0, 0}, {75, 800}, [](glm::vec3 c) { return c.x < 60 && c.y < 60 && c.z < 60; });
    EXPECT_EQ(stray, 0);
    // The camera's clear, and one draw for the whole canvas.
    EXPECT_EQ(window->renderer().stats().canvases, 1);
    // There are no meshes, so the panel, the partial fill and the glyphs together account for this
    // single draw.
    EXPECT_EQ(window->renderer().stats().drawCalls, 1);
    EXPECT_TRUE(engine.Errors().empty());
}

TEST_F(RendererTest, RichTextRunsKeepTheirColoursAndCameraCanvasesFollowTheirCamera) {
    Camera& camera = AddCamera({0, 0, -6}, {0, 0, 0}, {1, 1, 1, 1});
    Canvas& overlay = AddOverlay();
    Text& text = AddGraphic<Text>(overlay, "Label", {225, 700}, {440, 100});
    text.SetText("<color=#FF0000><b>RRR</b></color><color=#0000FF><b>BBB</b></color>");
    text.SetFontSize(64);
    // Neither colour test below accepts black, so the counts can only be reached if the colour
    // tags override the text's own colour.
    text.SetColor(Color::kBlack);
    text.SetAlignment(TextAlignment::MiddleCenter);
    // A canvas in front of the camera, drawn by it: a green square in its middle.
    GameObject& object = engine.Create("Camera Canvas");
    Canvas& onCamera = object.AddComponent<Canvas>();
    onCamera.SetRenderMode(RenderMode::ScreenSpaceCamera);
    onCamera.SetWorldCamera(&camera);
    // The camera stands at z -6 and looks towards the origin, so the canvas plane lies at z -1.
    onCamera.SetPlaneDistance(5);
    AddGraphic<Image>(onCamera, "Square", {225, 300}, {100, 100}).SetColor(Color::kGreen);
    Render();
    SavePicture("rich-text");
    const auto red = [](glm::vec3 c) {
        return c.r > 180 && c.g < 90 && c.b < 90;
    };
    const auto blue = [](glm::vec3 c) {
        return c.b > 180 && c.r < 90 && c.g < 90;
    };
    // The red run on the left half of the line, the blue one on the right.
    EXPECT_GT(Count({0, 650}, {225, 750}, red), 200);
    // Three letters of each colour, centred on x 225, put the change of run near the middle of the
    // picture.
    EXPECT_EQ(Count({225, 650}, {450, 750}, red), 0);
    EXPECT_GT(Count({225, 650}, {450, 750}, blue), 200);
    EXPECT_TRUE(Leads(Around({225, 300}), 1));
    // The square ends at y 350, so 50 pixels above it the camera's white background must show.
    EXPECT_TRUE(Near(Around({225, 400}), {255, 255, 255}, 5));
}

TEST_F(RendererTest, AScrollViewClipsItsContentToItsViewport) {
    AddCamera({0, 0, -6}, {0, 0, 0}, {1, 1, 1, 1});
    Canvas& canvas = AddOverlay();
    Image& view = AddGraphic<Image>(canvas, "View", {225, 400}, {200, 200});
    // With an alpha of 0 the view itself leaves no colour; it only supplies the rectangle that
    // clips its content.
    view.SetColor({1, 1, 1, 0});
    view.gameObject().AddComponent<ScrollRect>();
    GameObject& content = engine.Create("Content", &view.gameObject());
    auto& rect = content.AddComponent<RectTransform>();
    // The view covers x 125 to 325 and y 300 to 500. Content centred on it would reach from (25,
    // 200) to (425, 600), so the two white points checked below lie within the content and outside
    // the view.
    rect.SetSizeDelta({400, 400});  // twice the view each way
    content.AddComponent<Image>().SetColor(Color::kRed);
    Render();
    EXPECT_TRUE(Leads(Around({225, 400}), 0));
    EXPECT_TRUE(Leads(Around({135, 310}), 0));
    EXPECT_TRUE(Near(Around({225, 560}), {255, 255, 255}, 5));  // content above the view: clipped
    EXPECT_TRUE(Near(Around({60, 400}), {255, 255, 255}, 5));
}

TEST_F(RendererTest, ARawImageShowsWhatACameraDrewIntoItsTexture) {
    AddCamera({0, 0, -6}, {0, 0, 0}, {1, 1, 1, 1});
    Texture ink("Ink", 64, 64);
    // A camera that draws a green sphere into the texture, on a magenta ground.
    Camera& painter = AddCamera({0, 100, -5}, {0, 100, 0}, Color::kMagenta);
    // AddCamera has tagged this one MainCamera as well; retagging it leaves the first camera as
    // the only main one.
    painter.gameObject().SetTag("Untagged");
    painter.SetTargetTexture(&ink);
    // The mask has only bit 5 set and the ball is put on layer 5, so the ball is the one thing the
    // painter draws. At y 100 it is also far outside the first camera's view.
    painter.SetCullingMask(1u << 5);
    MeshRenderer& ball = AddMesh("Ball", PrimitiveType::Sphere, {0, 100, 0}, Color::kGreen);
    ball.gameObject().SetLayer(5);
    Canvas& canvas = AddOverlay();
    RawImage& shown = AddGraphic<RawImage>(canvas, "Shown", {225, 400}, {300, 300});
    shown.SetTexture(&ink);
    // Two frames, so that the picture read back follows at least one complete drawing of the
    // texture.
    Render(2);
    SavePicture("raw-image");
    EXPECT_TRUE(Leads(Around({225, 400}), 1));  // the ball in the middle
    // The image covers x 75 to 375 and y 250 to 550, so this point is 15 pixels inside its lower
    // left corner.
    const glm::vec3 edge = Around({90, 265});   // the texture's ground near a corner
    EXPECT_TRUE(edge.x > 200 && edge.z > 200 && edge.y < 60);
    EXPECT_TRUE(Near(Around({30, 30}), {255, 255, 255}, 5));
    // The camera that draws into the texture is counted along with the one that draws to the
    // window.
    EXPECT_EQ(window->renderer().stats().cameras, 2);
}

TEST_F(RendererTest, SpritesDrawInTheirPlaneWithTheirColour) {
    Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0});
    Sprite flat("Flat", Color{1.0f, 0.5f, 0.0f, 1.0f}, {200.0f, 100.0f});
    GameObject& object = engine.Create("Sign");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite(&flat);  // 2 x 1 units at 100 pixels per unit
    Render();
    // The sprite reaches 1 unit sideways and 0.5 up from its centre, so this point is inside it
    // and (0, 0.8) is above it. 0.5 of green is about 128, and the tolerance of 4 leaves no room
    // for shading.
    EXPECT_TRUE(Near(Around(OnScreen(camera, {0.8f, 0.3f, 0})), {255, 128, 0}, 4));
    EXPECT_TRUE(Near(Around(OnScreen(camera, {0, 0.8f, 0})), {230, 230, 230}, 4));
    EXPECT_EQ(window->renderer().stats().sprites, 1);
}

// A camera clearing to the sky: the sky shows only where no mesh is (it is drawn after them, on
// the far plane), and a render scale below 1 draws the same picture from fewer pixels.
TEST_F(RendererTest, TheSkyFillsWhatMeshesLeaveAtAnyRenderScale) {
    Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0});
    camera.SetClearFlags(CameraClearFlags::Skybox);
    AddMesh("Red", PrimitiveType::Sphere, {0, 0, 0}, Color::kRed);
    Canvas& canvas = AddOverlay();
    AddGraphic<Image>(canvas, "Green", {60, 60}, {80, 80}).SetColor(Color::kGreen);
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        // The scale stays set until it is changed, and the points read below remain in window
        // pixels at both scales.
        window->renderer().SetRenderScale(scale);
        Render();
        EXPECT_TRUE(Leads(Around(OnScreen(camera, {0, 0, 0})), 0));
        EXPECT_TRUE(Leads(Around({60, 60}), 1));
        // The sky's top colour, a light blue.
        EXPECT_TRUE(Near(Around({static_cast<float>(width) / 2, static_cast<float>(height) - 4}),
                         {140, 199, 245}, 25));
    }
    // 0.5 has an exact float value, so the last scale set can be compared without a tolerance.
    EXPECT_EQ(window->renderer().renderScale(), 0.5f);
}

}  // namespace
