#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/physics/Ray.h"
#include "engine/render/CameraClearFlags.h"

class Texture;

class TypeRegistry;

// A rendering camera at its object's transform, looking along the transform's forward axis (+Z),
// with the transform's up as up.
//
// Projection: perspective with a vertical field of view in degrees, or orthographic with a size
// (half the visible height in world units). The aspect ratio is that of the pixel area the camera
// draws to: its normalised viewport `rect` of the target texture, or of the screen when it has none.
//
// Coordinate spaces used by the conversions:
// - viewport: (0, 0) lower left to (1, 1) upper right of the camera's rect; z is the distance in
//   world units in front of the camera, along its forward axis (negative behind it);
// - screen: pixels of the target (screen or texture) from its lower left corner; z as above.
//
// Enabled cameras register with the camera system; Camera::main() is the first enabled camera
// whose object is tagged "MainCamera".
class Camera : public Component {
public:
    static void Describe(TypeBuilder<Camera>& type);
    Camera() = default;
    Camera(const Camera&) = default;

    static Camera* main();

    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float nearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float farClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    // Normalised viewport rectangle (x, y, width, height) of the target.
    glm::vec4 rect() const { return _rect; }
    void SetRect(glm::vec4 rect) { _rect = rect; }
    float depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    Color backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    std::uint32_t cullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    // The texture the camera draws into, or null for the screen. Not owned.
    Texture* targetTexture() const { return _targetTexture; }
    void SetTargetTexture(Texture* texture) { _targetTexture = texture; }

    // Pixel size of the area drawn to (the rect of the target).
    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;
    // The height of the world the camera shows at `distance` in front of it (the same at every
    // distance for an orthographic camera).
    float VisibleHeightAt(float distance) const;

    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    // A ray from the near plane through the point, along the view (z of the point is ignored).
    Ray ViewportPointToRay(glm::vec3 viewport) const;
    Ray ScreenPointToRay(glm::vec3 screen) const;
    Ray ScreenPointToRay(glm::vec2 screen) const { return ScreenPointToRay(glm::vec3(screen, 0.0f)); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the visible width and height at one unit in front (perspective) or in total (orthographic).
    glm::vec2 HalfExtent() const;

    float _fieldOfView = 60.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    glm::vec4 _rect{0.0f, 0.0f, 1.0f, 1.0f};
    float _depth = 0.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    std::uint32_t _cullingMask = 0xFFFFFFFFu;
    Texture* _targetTexture = nullptr;
};
