#pragma once

#include <cstdint>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/data/EnumNames.h"

class Camera;
class CanvasScaler;
class RectTransform;

// How a canvas is placed:
// - ScreenSpaceOverlay: on top of everything, one canvas unit = scaleFactor pixels; the root
//   rectangle covers the screen (its world coordinates are screen pixels).
// - ScreenSpaceCamera: like the overlay, but placed planeDistance in front of worldCamera and drawn
//   by it; without a camera it behaves as an overlay.
// - WorldSpace: a rectangle in the world like any other object, drawn by the cameras that see it;
//   worldCamera is the camera used to turn pointer positions into hits on it.
enum class RenderMode : unsigned char { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
PACTUM_ENUM_NAMES(RenderMode, "RenderMode", ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);

// The root of a UI tree: every Graphic below it is drawn and ray-cast as part of it, in hierarchy
// order (later siblings on top). Root canvases are sorted by sortingOrder (higher on top), overlay
// canvases above the others. A canvas below another canvas is part of its parent's tree.
//
// A canvas needs a RectTransform; one replaces the Transform when the canvas wakes. The screen-space
// placement of a root canvas is refreshed from the screen size and the CanvasScaler on its object
// each time the event system ray-casts and when ForceUpdateCanvases is called (as a renderer does
// before drawing).
class Canvas : public Component {
public:
    static void Describe(TypeBuilder<Canvas>& type);
    Canvas() = default;
    Canvas(const Canvas&) = default;

    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    // The camera that draws a camera-space canvas and casts pointers for a world-space one.
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Canvas units per screen pixel's inverse: set by a CanvasScaler, else 1.
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor > 0.0f ? factor : 1.0f; }

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    RectTransform& rectTransform() const;
    // Whether pointer positions are compared with this canvas's graphics directly in screen pixels
    // (overlay, or camera mode without a camera).
    bool IsScreenOverlay() const;
    // The camera pointer positions go through for this canvas (null for an overlay).
    Camera* EventCamera() const;

    // Places a root screen-space canvas on the screen from the current screen size and scaler.
    void UpdatePlacement();
    // Places every enabled root canvas of the current engine.
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    float _scaleFactor = 1.0f;
    // What UpdatePlacement found of the hierarchy at `stamp` (a copy finds it again).
    struct PlacementCheck {
        std::uint64_t stamp = 0;
        bool isRoot = false;
        CanvasScaler* scaler = nullptr;
        RectTransform* rect = nullptr;
        PlacementCheck() = default;
        PlacementCheck(const PlacementCheck& /*other*/) {}
        PlacementCheck& operator=(const PlacementCheck& /*other*/) {
            stamp = 0;
            return *this;
        }
    };
    PlacementCheck _placementChecked;
};
