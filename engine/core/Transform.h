#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Component.h"

// Position, rotation and scale of a GameObject, relative to its parent. The hierarchy itself
// (parent, ordered children) is kept by the GameObjects; Transform offers it under the usual names.
//
// Coordinates: X right, Y up, Z forward, left-handed; a positive yaw turns +Z toward +X. Rotations
// are quaternions; Euler angles are in degrees and applied Z, then X, then Y. World values are
// computed from the chain of parents when asked for (the hierarchies of this game are shallow).
// The lossy scale is the product of the local scales, exact as long as no rotated parent is scaled
// unevenly.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = default;

    glm::vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 position) {
        NoteRectChange(position != _localPosition);
        _localPosition = position;
    }
    glm::quat localRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation) {
        NoteRectChange(rotation != _localRotation);
        _localRotation = rotation;
    }
    glm::vec3 localScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale) {
        NoteRectChange(scale != _localScale);
        _localScale = scale;
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    void SetPosition(glm::vec3 position);
    glm::quat rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }
    void Translate(glm::vec3 worldOffset) { SetPosition(position() + worldOffset); }
    void Rotate(glm::vec3 eulerDegrees);  // in local space
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    // The hierarchy, through the GameObjects.
    Transform* parent() const;
    // Moves this object under `parent` (null: to the root of its scene), as the last child.
    // With `worldPositionStays` the world placement is kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform& GetChild(int index) const;
    Transform* Find(std::string_view path) const;  // "child/grandchild"
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root() const;

    // Copies the local pose of another transform (used when a transform is replaced by a subtype).
    void CopyLocalPose(const Transform& other);

    static glm::quat EulerToQuaternion(glm::vec3 degrees);
    static glm::vec3 QuaternionToEuler(glm::quat rotation);

    // Whether this is the UI's rectangle subtype: layout asks it of every parent and child, so it
    // is a flag rather than a dynamic_cast.
    bool IsRectTransform() const { return _isRectTransform; }

protected:
    // A UI rectangle that moves may need its layout again (a layout group puts its children back),
    // so its pose changes count as changes (ChangeStamp); a world object's do not.
    void NoteRectChange(bool changed) const {
        if (changed && _isRectTransform) {
            ChangeStamp::Note();
        }
    }
    bool _isRectTransform = false;

private:
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
};
