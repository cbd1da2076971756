/*
 * Registers an enabled canvas with the EventSystem module and fits a root canvas to the screen or
 * to a camera's view. UpdatePlacement does the fitting: it runs once on enabling and relies on the
 * render mode, on whether an ancestor holds a canvas, and on the camera that EventCamera picks.
 * The scale factor links the two spaces, since the rect is sized in canvas units and then scaled
 * back up to pixels or world units. Nested and world-space canvases keep the transform they have.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

void Canvas::Awake() {
    RectTransform::Ensure(gameObject());
}

void Canvas::OnEnable() {
    gameObject().scene().engine().Module<EventSystem>().AddCanvas(*this);
    UpdatePlacement();
}

void Canvas::OnDisable() {
    gameObject().scene().engine().Module<EventSystem>().RemoveCanvas(*this);
}

Camera* Canvas::worldCamera() const {
    return _worldCamera.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
}

bool Canvas::isRootCanvas() const {
    GameObject* parent = gameObject().parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

Canvas& Canvas::rootCanvas() {
    // The walk goes on to the top of the hierarchy and overwrites the result at each canvas found,
    // so the outermost one wins; with none above, the canvas is its own root.
    Canvas* root = this;
    for (GameObject* object = gameObject().parent(); object != nullptr; object = object->parent()) {
        if (auto* canvas = object->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return *root;
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

bool Canvas::IsScreenOverlay() const {
    // Camera mode without a camera counts as overlay, so EventCamera returns null and
    // UpdatePlacement places the canvas in pixels.
    return _renderMode == RenderMode::ScreenSpaceOverlay ||
           (_renderMode == RenderMode::ScreenSpaceCamera && _worldCamera.Get() == nullptr);
}

Camera* Canvas::EventCamera() const {
    return IsScreenOverlay() ? nullptr : _worldCamera.Get();
}

void Canvas::UpdatePlacement() {
    if (_renderMode == RenderMode::WorldSpace) {
        return;
    }
    // Whether it is a root and which scaler it has change only with the hierarchy.
    if (_placementChecked.stamp != ChangeStamp::Now()) {
        _placementChecked.isRoot = isRootCanvas();
        // This pointer and the rect below are reused until the stamp changes, so they rely on it
        // moving whenever the hierarchy does.
        _placementChecked.scaler = gameObject().GetComponent<CanvasScaler>();
        _placementChecked.rect = &rectTransform();
        _placementChecked.stamp = ChangeStamp::Now();
    }
    if (!_placementChecked.isRoot) {
        return;
    }
    // Placing a canvas that is already in place changes nothing (the setters compare), so a frame
    // with the same screen and camera costs these compares and no layout.
    RectTransform* rect = _placementChecked.rect;
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Must precede the sizing below, which divides by the factor; without a scaler the current
    // factor stays.
    if (CanvasScaler* scaler = _placementChecked.scaler) {
        SetScaleFactor(scaler->ComputeScaleFactor(screen));
    }
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    // On a 1920x1080 screen with factor 2 the rect is 960x540 units, and scaling by 2 covers the
    // screen again.
    rect->SetSizeDelta(screen / _scaleFactor);
    Camera* camera = EventCamera();
    if (camera == nullptr) {
        rect->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
        // glm takes w first, so this is the identity rotation.
        rect->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        rect->SetLocalScale(glm::vec3(_scaleFactor));
        return;
    }
    // In front of the camera, scaled so that the canvas exactly fills the camera's view there.
    const Transform& eye = camera->transform();
    // With a visible height of 10.8 at the plane, a 1080 pixel screen and factor 2, this gives
    // 10.8 / 540 = 0.02 world units per canvas unit.
    const float unitsPerCanvasUnit = camera->VisibleHeightAt(_planeDistance) / (screen.y / _scaleFactor);
    rect->SetPosition(eye.position() + eye.forward() * _planeDistance);
    rect->SetRotation(eye.rotation());
    rect->SetLocalScale(glm::vec3(unitsPerCanvasUnit));
}

void Canvas::ForceUpdateCanvases() {
    if (Engine* engine = Engine::Current()) {
        engine->Module<EventSystem>().UpdateCanvases();
    }
}

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.PACTUM_FIELD(_renderMode)
        .PACTUM_FIELD(_worldCamera)
        .PACTUM_FIELD(_planeDistance)
        .PACTUM_FIELD(_sortingOrder);
}
