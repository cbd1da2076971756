/*
 * Turns touch or mouse samples into brush placements on a contract and measures the ink they add.
 * Update decides whether the input starts a new segment, PerformDraw casts the samples onto the
 * contract, and PlaceSegment stretches a brush from `_positionNextFrame` to the hit. That point,
 * `_isDrawing` and `_inkLength` carry a stroke from frame to frame. Finish ends drawing by
 * disabling the component.
 */
#include "game/dialogue/DrawingController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

// Copies the serialized fields only. Ink length, stroke state, extra brushes and the playing voice
// start fresh, so a copy never moves the original's extra brushes. A new serialized field must be
// added here as well.
DrawingController::DrawingController(const DrawingController& other)
    : Component(other),
      _camera(other._camera),
      _brush(other._brush),
      _contractLayer(other._contractLayer),
      _onFinished(other._onFinished),
      _renderTextures(other._renderTextures),
      _brushSpriteRenderer(other._brushSpriteRenderer),
      _thickness(other._thickness),
      _contractCamera(other._contractCamera),
      _finishButton(other._finishButton),
      _scribbleSound(other._scribbleSound),
      _minimumStrokeLength(other._minimumStrokeLength),
      _clearButton(other._clearButton) {}

void DrawingController::Awake() {
    // Sizing comes before Clear, so the wipe applies to the textures at their final size.
    for (Texture* texture : _renderTextures) {
        if (texture != nullptr) {
            texture->SetSize(Screen::width(), Screen::height());
        }
    }
    Clear();
}

void DrawingController::Update() {
    // The count is tested first because touch 0 exists only while something touches the screen.
    const bool touchBegan = Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
    if (Input::GetMouseButtonDown(0) || touchBegan) {
        PerformDraw(true);
    } else if (Input::GetMouseButton(0) || Input::touchCount() > 0) {
        // A held pointer restarts only if the last sample missed: press beside the sheet, slide
        // onto it, and the ink begins at the first hit.
        PerformDraw(!_isDrawing);
    }
}

void DrawingController::PerformDraw(bool repositionBrush) {
    const Camera* camera = _camera.Get();
    Transform* brush = _brush.Get();
    // Comes before the early return and before placing: if four samples are followed by one, the
    // three extra brushes must not stamp their old segments again.
    HideExtraBrushes();
    if (camera == nullptr || brush == nullptr) {
        return;
    }
    // Every sample the finger gave since the last frame, so a quick zigzag stays a zigzag; the
    // current position when it did not move, and when a stroke starts (a mouse may have hovered
    // elsewhere earlier in the frame).
    static const std::vector<glm::vec2> kNoPath;
    const std::vector<glm::vec2>& path = repositionBrush ? kNoPath : Input::pointerPath();
    const glm::vec2 current = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    const std::size_t samples = path.empty() ? 1 : path.size();
    std::size_t placed = 0;
    bool moved = false;
    for (std::size_t i = 0; i < samples; ++i) {
        const glm::vec2 screenPoint = path.empty() ? current : path[i];
        RaycastHit hit;
        if (!Physics::Raycast(camera->ScreenPointToRay(glm::vec3(screenPoint, 0.0f)), hit, Physics::kInfinity,
                              _contractLayer.value)) {
            // A miss breaks the stroke even within one frame. For samples hit, miss, hit, the
            // third starts at its own point instead of joining the first.
            _isDrawing = false;
            continue;
        }
        if (repositionBrush || !_isDrawing) {
            _positionNextFrame = hit.point;
        }
        _isDrawing = true;
        // `placed` counts hits, not samples, so hit, miss, hit uses the main brush and then
        // ExtraBrush(0). A brush can show only one segment per frame.
        Transform* segmentBrush = placed == 0 ? brush : ExtraBrush(placed - 1);
        if (segmentBrush == nullptr) {
            break;
        }
        // The call stands left of `||` so that it runs for every hit; the other way round,
        // segments after the first moving one would be skipped.
        moved = PlaceSegment(*segmentBrush, placed == 0, hit.point, hit.normal) || moved;
        ++placed;
    }
    if (placed > 0) {
        if (GameObject* button = _clearButton.Get()) {
            button->SetActive(true);
        }
    }
    if (GameObject* button = _finishButton.Get(); button != nullptr && _inkLength >= _minimumStrokeLength) {
        button->SetActive(true);
    }
    // A tap gives a segment of length zero, so `moved` stays false and no sound starts.
    if (moved && _scribbleSound != nullptr && !AudioModule::Current().IsPlaying(_scribble)) {
        AudioPlay play;
        play.volume = _scribbleSound->_volume;
        _scribble = AudioModule::Current().Play(*_scribbleSound, play);
    }
}

Transform* DrawingController::ExtraBrush(std::size_t index) {
    Transform* brush = _brush.Get();
    // Fills the list up to `index` and keeps the copies for later frames: index 2 on an empty list
    // makes three. Without a source brush the loop stops and the result may be null.
    while (_extraBrushes.size() <= index && brush != nullptr) {
        GameObject& copy = gameObject().scene().engine().Instantiate(brush->gameObject(), brush->parent());
        _extraBrushes.emplace_back(&copy.transform());
    }
    return index < _extraBrushes.size() ? _extraBrushes[index].Get() : nullptr;
}

bool DrawingController::PlaceSegment(Transform& brush, bool main, glm::vec3 to, glm::vec3 normal) {
    const glm::vec3 segment = to - _positionNextFrame;
    const float length = glm::length(segment);
    brush.gameObject().SetActive(true);
    brush.SetPosition(_positionNextFrame + 0.5f * segment);
    brush.SetLocalScale(glm::vec3(_thickness));
    SpriteRenderer* sprite =
        main ? _brushSpriteRenderer.Get() : brush.gameObject().GetComponentInChildren<SpriteRenderer>();
    if (sprite != nullptr) {
        // The height is in units of thickness. With thickness 0.05 and length 0.2 it is 0.2 / 0.05
        // + 1 = 5, or 0.25 world units once scaled: 0.025 beyond each end. Length 0 gives 1, a
        // square.
        sprite->SetSize(glm::vec2(1.0f, length / _thickness + 1.0f));
    }
    // Forward along the segment, up along the surface; a new segment (or one along the normal, which
    // gives no up) keeps the previous turn.
    if (length > 0.0f && glm::length(glm::cross(normal, segment)) > 1e-6f * length) {
        brush.SetRotation(glm::quatLookAtLH(segment / length, normal));
    }
    _positionNextFrame = to;
    _inkLength += length;
    return length > 0.0f;
}

void DrawingController::Finish() {
    if (!enabled()) {
        return;
    }
    HideButtons();
    // Raised before the component is disabled; once it is, the check above turns further calls
    // away.
    _onFinished.Invoke();
    SetEnabled(false);
}

void DrawingController::HideButtons() {
    for (const Handle<GameObject>& button : {_finishButton, _clearButton}) {
        if (GameObject* object = button.Get()) {
            object->SetActive(false);
        }
    }
}

void DrawingController::HideExtraBrushes() {
    for (const Handle<Transform>& extra : _extraBrushes) {
        if (Transform* copy = extra.Get()) {
            copy->gameObject().SetActive(false);
        }
    }
}

void DrawingController::Clear() {
    for (Texture* texture : _renderTextures) {
        if (texture != nullptr) {
            texture->Clear();
        }
    }
    // The ink camera never clears, so a brush left showing would stamp its last segment again.
    if (Transform* brush = _brush.Get()) {
        brush->gameObject().SetActive(false);
    }
    HideExtraBrushes();
    HideButtons();
    _inkLength = 0.0f;
    // `_positionNextFrame` needs no reset: while this is false, the next hit overwrites it.
    _isDrawing = false;
}

void DrawingController::Describe(TypeBuilder<DrawingController>& type) {
    // Clear and Finish are listed beside the fields so the buttons can be bound to them.
    type.PACTUM_FIELD(_camera)
        .PACTUM_FIELD(_brush)
        .PACTUM_FIELD(_contractLayer)
        .PACTUM_FIELD(_onFinished)
        .PACTUM_FIELD(_renderTextures)
        .PACTUM_FIELD(_brushSpriteRenderer)
        .PACTUM_FIELD(_thickness)
        .PACTUM_FIELD(_contractCamera)
        .PACTUM_FIELD(_finishButton)
        .PACTUM_FIELD(_scribbleSound)
        .PACTUM_FIELD(_minimumStrokeLength)
        .PACTUM_FIELD(_clearButton)
        .PACTUM_METHOD(Clear)
        .PACTUM_METHOD(Finish);
}
