#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Camera;
class Engine;
class GameObject;

// What a person sees of the running game, read generically from the engine: objects by name, where
// a world object or a UI element is on the screen, and the texts shown. It never reads game state.
//
// Names: an object is found by its name, or by a path "Parent/Child" below the first object named
// Parent; only objects active in the hierarchy of activated scenes count (what is not shown is not
// there). The first match in scene order, then hierarchy order (depth first), wins.
class ScreenReader {
public:
    explicit ScreenReader(Engine& engine) : _engine(engine) {}
    Engine& engine() const { return _engine; }

    GameObject* FindObject(std::string_view name) const;
    bool IsShown(std::string_view name) const { return FindObject(name) != nullptr; }
    // For a name or path that finds nothing: " (did you mean 'X'?)" with the nearest one that is
    // shown (a path's nearest first part when no object has it, else the nearest path below it),
    // or an empty string.
    std::string DidYouMean(std::string_view name) const;

    // The camera the world is seen through: the main camera, else the first enabled camera.
    Camera* RenderingCamera() const;

    // Where a world object's position is on the screen (pixels from the lower left), or nothing when
    // there is no such object, no camera, or the object is behind the camera.
    std::optional<glm::vec2> ScreenPointOfWorldObject(std::string_view name) const;
    // The centre of a UI element's rectangle on the screen, through its canvas's camera (overlay
    // canvases are in pixels already), or nothing when it is not shown or not a UI element.
    std::optional<glm::vec2> ScreenPointOfUiObject(std::string_view name) const;
    std::optional<glm::vec3> WorldPositionOf(std::string_view name) const;

    // A UI element's rectangle on the screen (lower left and upper right corners, in pixels), or
    // nothing when it is not a UI element under a canvas.
    struct ScreenRect {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 Centre() const { return (min + max) * 0.5f; }
        glm::vec2 At(glm::vec2 fraction) const { return min + (max - min) * fraction; }
    };
    std::optional<ScreenRect> ScreenRectOfUi(const GameObject& object) const;

    // The text a Text component on the object (or below it) shows, without markup; nothing when the
    // object is not shown or has no text.
    std::optional<std::string> TextOf(std::string_view name) const;

    // How full a filled image on the object (or below it) is drawn, 0 to 1 (a ring, a bar); nothing
    // when the object is not shown or has no image.
    std::optional<float> FillAmountOf(std::string_view name) const;

    // How wide a UI element is drawn against another (a bar against its meter), 0 or more; nothing
    // when either is not shown, is not a UI element, or the other has no width.
    std::optional<float> WidthFractionOf(std::string_view name, std::string_view within) const;

    glm::vec2 ScreenSize() const;

private:
    Engine& _engine;
};
