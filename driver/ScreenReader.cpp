/*
 * Turns the engine's live scene tree into answers about what is on the screen, looked up by object
 * name. Name lookups go through FindObject, which walks the activated scenes and yields null for
 * anything not shown; the readers built on it pass that on as an empty optional. World objects are
 * projected through RenderingCamera, while UI elements go through ScreenRectOfUi, which picks the
 * projection from the root canvas. Nothing is cached between calls, so an answer holds only for
 * the moment it was asked.
 */
#include "driver/ScreenReader.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/ClosestName.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Tests the object before its children, so a parent wins over a descendant of the same name. An
// inactive object ends the search of its whole branch, since nothing below it can be active in the
// hierarchy.
GameObject* FindShownByName(GameObject& object, std::string_view name) {
    if (!object.activeInHierarchy()) {
        return nullptr;
    }
    if (object.Name() == name) {
        return &object;
    }
    for (const auto& child : object.children()) {
        if (GameObject* found = FindShownByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

void CollectShownNames(const GameObject& object, std::vector<std::string>& names) {
    if (!object.activeInHierarchy()) {
        return;
    }
    // Names repeat often in a scene; each is kept once, in the order first met.
    if (std::find(names.begin(), names.end(), object.Name()) == names.end()) {
        names.push_back(object.Name());
    }
    for (const auto& child : object.children()) {
        CollectShownNames(*child, names);
    }
}

// "Parent/Child/..." of every shown object below `object`, `prefix` being its own path.
void CollectShownPaths(const GameObject& object, const std::string& prefix, std::vector<std::string>& paths) {
    for (const auto& child : object.children()) {
        if (child->activeInHierarchy()) {
            // Under the prefix "Menu", a child "Play" gives "Menu/Play", and its own child "Icon"
            // then gives "Menu/Play/Icon".
            const std::string path = prefix + "/" + child->Name();
            paths.push_back(path);
            CollectShownPaths(*child, path, paths);
        }
    }
}

}  // namespace

std::string ScreenReader::DidYouMean(std::string_view name) const {
    const std::size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    std::vector<std::string> candidates;
    // The parent stays null for a plain name, which sends it to the search over all shown names
    // below. When the first part of a path is found, the mistake lies further down, so only paths
    // below that object are offered.
    if (GameObject* parent = slash == std::string_view::npos ? nullptr : FindObject(head)) {
        CollectShownPaths(*parent, std::string(head), candidates);
        return ::DidYouMean(name, candidates);
    }
    for (const auto& scene : _engine.scenes()) {
        if (scene->isActivated()) {
            for (const auto& root : scene->rootObjects()) {
                CollectShownNames(*root, candidates);
            }
        }
    }
    std::optional<std::string> closest = ClosestName(head, candidates);
    if (!closest) {
        return {};
    }
    // Only the first part was matched; the rest of the path is put back unchecked. If "Player" is
    // the closest name to "Playr", then "Playr/Hat" suggests 'Player/Hat' whether or not a Hat
    // exists there.
    return " (did you mean '" + *closest +
           std::string(slash == std::string_view::npos ? "" : name.substr(slash)) + "'?)";
}

GameObject* ScreenReader::FindObject(std::string_view name) const {
    // "Parent/Child": the first shown object named Parent, anywhere, then the path below it.
    const std::size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (const auto& scene : _engine.scenes()) {
        if (!scene->isActivated()) {
            continue;
        }
        for (const auto& root : scene->rootObjects()) {
            GameObject* found = FindShownByName(*root, head);
            if (found == nullptr) {
                continue;
            }
            if (slash == std::string_view::npos) {
                return found;
            }
            // Only the first match of the head within a root is tried. When the path below it is
            // absent or not shown, the search moves on to the next root object instead of giving
            // up.
            Transform* below = found->transform().Find(name.substr(slash + 1));
            if (below != nullptr && below->gameObject().activeInHierarchy()) {
                return &below->gameObject();
            }
        }
    }
    return nullptr;
}

Camera* ScreenReader::RenderingCamera() const {
    CameraSystem& cameras = _engine.Module<CameraSystem>();
    if (Camera* main = cameras.MainCamera()) {
        return main;
    }
    // With no main camera, the first handle that still refers to a camera is used; empty handles
    // are skipped.
    for (const Handle<Camera>& camera : cameras.cameras()) {
        if (camera) {
            return camera.Get();
        }
    }
    return nullptr;
}

std::optional<glm::vec3> ScreenReader::WorldPositionOf(std::string_view name) const {
    GameObject* object = FindObject(name);
    if (object == nullptr) {
        return std::nullopt;
    }
    return object->transform().position();
}

std::optional<glm::vec2> ScreenReader::ScreenPointOfWorldObject(std::string_view name) const {
    std::optional<glm::vec3> world = WorldPositionOf(name);
    Camera* camera = RenderingCamera();
    if (!world || camera == nullptr) {
        return std::nullopt;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(*world);
    // The z of a screen point is its depth in front of the camera. At zero or less, x and y would
    // still be numbers but would not mark a place where the object can be seen.
    if (screen.z <= 0.0f) {
        return std::nullopt;
    }
    return glm::vec2(screen);
}

std::optional<glm::vec2> ScreenReader::ScreenPointOfUiObject(std::string_view name) const {
    GameObject* object = FindObject(name);
    if (object == nullptr) {
        return std::nullopt;
    }
    std::optional<ScreenRect> rect = ScreenRectOfUi(*object);
    if (!rect) {
        return std::nullopt;
    }
    return rect->Centre();
}

// Takes the object itself, so whether it is shown is left to the caller; the name-based callers
// here have settled that through FindObject.
std::optional<ScreenReader::ScreenRect> ScreenReader::ScreenRectOfUi(const GameObject& object) const {
    auto* rect = RectTransform::Of(&object.transform());
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (rect == nullptr || canvas == nullptr) {
        return std::nullopt;
    }
    Canvas& root = canvas->rootCanvas();
    // The placement must be brought up to date before the corners are read, or they could reflect
    // an earlier canvas layout.
    root.UpdatePlacement();
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are opposite ones, lower left and upper right. On an overlay canvas they are
    // already pixels and need no camera.
    if (root.IsScreenOverlay()) {
        return ScreenRect{glm::vec2(corners[0]), glm::vec2(corners[2])};
    }
    Camera* camera = root.EventCamera() != nullptr ? root.EventCamera() : RenderingCamera();
    if (camera == nullptr) {
        return std::nullopt;
    }
    return ScreenRect{glm::vec2(camera->WorldToScreenPoint(corners[0])),
                      glm::vec2(camera->WorldToScreenPoint(corners[2]))};
}

std::optional<std::string> ScreenReader::TextOf(std::string_view name) const {
    GameObject* object = FindObject(name);
    if (object == nullptr) {
        return std::nullopt;
    }
    Text* text = object->GetComponentInChildren<Text>();
    // The first Text found decides: if it is disabled the result is empty, even when another one
    // sits further down.
    if (text == nullptr || !text->enabled()) {
        return std::nullopt;
    }
    return text->plainText();
}

std::optional<float> ScreenReader::FillAmountOf(std::string_view name) const {
    GameObject* object = FindObject(name);
    Image* image = object != nullptr ? object->GetComponentInChildren<Image>() : nullptr;
    if (image == nullptr || !image->enabled()) {
        return std::nullopt;
    }
    return image->fillAmount();
}

glm::vec2 ScreenReader::ScreenSize() const {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

std::optional<float> ScreenReader::WidthFractionOf(std::string_view name, std::string_view within) const {
    const GameObject* part = FindObject(name);
    const GameObject* whole = FindObject(within);
    if (part == nullptr || whole == nullptr) {
        return std::nullopt;
    }
    const std::optional<ScreenRect> partRect = ScreenRectOfUi(*part);
    const std::optional<ScreenRect> wholeRect = ScreenRectOfUi(*whole);
    // Written as a negated comparison so that a NaN width is refused along with zero and negative
    // ones, before it is divided by.
    if (!partRect || !wholeRect || !(wholeRect->max.x - wholeRect->min.x > 0.0f)) {
        return std::nullopt;
    }
    // A bar from x 100 to 150 in a meter from 100 to 300 gives 50 / 200 = 0.25. The result is not
    // capped, so a part wider than the whole reads above 1.
    return (partRect->max.x - partRect->min.x) / (wholeRect->max.x - wholeRect->min.x);
}
