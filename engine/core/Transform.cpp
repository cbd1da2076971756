/*
 * Computes world placement on demand: world getters recurse up the parent chain, and world setters
 * convert their value into the parent's space and store it through the local setters, so no cached
 * world value can go stale. Euler angles are converted at the edges; the stored rotation is a
 * quaternion. Hierarchy edits rearrange the owning lists held by GameObjects and scenes, which
 * this code reaches directly. Reparenting combines both halves: it reads the world pose through
 * the old chain, moves ownership, then solves for local values under the new parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/ChangeStamp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

// A zero divisor gives 0 for that axis instead of infinity or NaN, so an object flattened by a
// zero scale still yields finite local values.
glm::vec3 SafeDivide(glm::vec3 v, glm::vec3 by) {
    auto div = [](float a, float b) {
        return b != 0.0f ? a / b : 0.0f;
    };
    return {div(v.x, by.x), div(v.y, by.y), div(v.z, by.z)};
}

// fmod keeps the sign of its input, hence the added turn for negatives: -450 becomes -90, then
// 270.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

}  // namespace

glm::quat Transform::EulerToQuaternion(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Z first, then X, then Y: q = qY * qX * qZ.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuaternionToEuler(glm::quat q) {
    // Inverse of EulerToQuaternion for the Y * X * Z order.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; the element m[2][1] (column 2, row 1) is -sin(x).
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // Rounding can push the matrix element just past 1, where asin would return NaN, hence the
    // clamp above. asin also limits x to -90..90, so angles may come back as another triple for
    // the same rotation: (100, 0, 0) returns as (80, 180, 180).
    float x = std::asin(sinX);
    float y;
    float z;
    // Both atan2 arguments share the factor cos(x), which cancels while it is clearly above zero.
    // Near 90 degrees it vanishes and only the combined turn of Y and Z can be recovered: (90, 30,
    // 10) comes back as (90, 20, 0).
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put all of the remaining turn on Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const {
    return QuaternionToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(EulerToQuaternion(degrees));
}

Transform* Transform::parent() const {
    GameObject* parentObject = gameObject().parent();
    return parentObject != nullptr ? &parentObject->transform() : nullptr;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p != nullptr ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(glm::vec3 position) {
    const Transform* p = parent();
    SetLocalPosition(p != nullptr ? p->InverseTransformPoint(position) : position);
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p != nullptr ? p->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(glm::quat rotation) {
    const Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding from the product out of the stored value.
    SetLocalRotation(p != nullptr ? glm::normalize(glm::inverse(p->rotation()) * rotation) : rotation);
}

glm::vec3 Transform::eulerAngles() const {
    return QuaternionToEuler(rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToQuaternion(degrees));
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p != nullptr ? p->lossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return position() + rotation() * (lossyScale() * local);
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    // Undoes TransformPoint in reverse order: translation, then rotation, then scale. An axis with
    // zero scale cannot be recovered and reads 0.
    return SafeDivide(glm::inverse(rotation()) * (world - position()), lossyScale());
}

void Transform::Rotate(glm::vec3 eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    SetLocalRotation(glm::normalize(_localRotation * EulerToQuaternion(eulerDegrees)));
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    const glm::vec3 direction = worldTarget - position();
    // A target at the object's own position gives no direction to normalize, so the rotation is
    // left alone.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 right = glm::cross(worldUp, forward);
    // The cross product vanishes when the view runs along worldUp. With the default up, looking
    // straight up then uses +Z as the reference, giving right = -X and up = +Z.
    if (glm::length(right) < 1e-6f) {
        right = glm::cross(glm::vec3(0, 0, 1), forward);
    }
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().children().size());
}

Transform& Transform::GetChild(int index) const {
    // at() throws std::out_of_range on a bad index; a negative one converts to a huge unsigned
    // value and throws too.
    return gameObject().children().at(static_cast<std::size_t>(index))->transform();
}

// An empty path returns this transform. Only the first child matching a part is followed, with no
// backtracking: if two children are named "A" and just the second holds "B", "A/B" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->gameObject().children()) {
            if (child->Name() == part) {
                next = &child->transform();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    GameObject& self = gameObject();
    const auto& siblings = self.parent() != nullptr ? self.parent()->children() : self.scene().rootObjects();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &self) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    ChangeStamp::Note();
    GameObject& self = gameObject();
    auto& siblings = self.parent() != nullptr ? self.parent()->_children : self.scene()._roots;
    const int current = GetSiblingIndex();
    const int last = static_cast<int>(siblings.size()) - 1;
    // The object is itself in the list, so last is at least 0 and the clamp range is valid.
    const int target = std::clamp(index, 0, last);
    if (current == target) {
        return;
    }
    auto from = siblings.begin() + current;
    auto to = siblings.begin() + target;
    if (current < target) {
        // Rotating shifts the objects in between by one and keeps their order: in A B C D, moving
        // A to 2 gives B C A D, and moving D to 1 gives A D B C.
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

// Counts a transform as a child of itself, which is how SetParent also refuses an object as its
// own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::root() const {
    const Transform* t = this;
    while (t->parent() != nullptr) {
        t = t->parent();
    }
    return const_cast<Transform&>(*t);
}

void Transform::CopyLocalPose(const Transform& other) {
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (newParent == parent()) {
        return;
    }
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Log::Error("Transform: cannot make an object a child of its own descendant", this);
        return;
    }
    // Must be read before detaching, since these values are computed through the old parent chain.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    std::unique_ptr<GameObject> owned;
    if (GameObject* oldParent = self._parent) {
        auto& list = oldParent->_children;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &self; });
        // Ownership is held in a local while the object is in neither list; erasing the entry
        // without moving it out first would destroy the object.
        owned = std::move(*it);
        list.erase(it);
    } else {
        owned = self._scene->TakeRoot(self);
    }

    if (newParent != nullptr) {
        GameObject& parentObject = newParent->gameObject();
        self._parent = &parentObject;
        self.SetSceneInTree(*parentObject._scene);
        parentObject._children.push_back(std::move(owned));
    } else {
        self._parent = nullptr;
        self._scene->AddRoot(std::move(owned));
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Transform* p = parent();
        // Divides out the new parent's scale: world scale 2 under a parent of scale 4 is stored as
        // 0.5.
        _localScale = p != nullptr ? SafeDivide(worldScale, p->lossyScale()) : worldScale;
    }
    // A root object has no parent to ask, so its scene's activation stands in for the parent's
    // active state.
    const bool parentActive =
        self._parent != nullptr ? self._parent->activeInHierarchy() : self._scene->isActivated();
    self.PropagateActive(parentActive);
}
