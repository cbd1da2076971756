/*
 * Switches components on and off, passing to the engine only changes that affect an attached,
 * awoken component not pending destruction.
 */
#include "engine/core/Component.h"

#include "engine/core/ChangeStamp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// Owner, tick-list places and lifecycle flags start at their defaults, so the copy is detached and
// not yet awoken.
Component::Component(const Component& other)
    : Object(other), _cloner(other._cloner), _tickFlags(other._tickFlags), _enabled(other._enabled) {}

Transform& Component::transform() const {
    return _gameObject->transform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    ChangeStamp::Note();
    // The new flag is kept, but no hook runs.
    if (_gameObject == nullptr || !_awoken || IsDestroyPending()) {
        return;
    }
    Engine& engine = _gameObject->scene().engine();
    if (enabled && _gameObject->activeInHierarchy()) {
        engine.ActivateComponent(*this);
    } else if (!enabled && _isEnabledActive) {
        engine.DeactivateComponent(*this);
    }
}

void Component::RemapReferences(const ObjectRemap& /*remap*/) {}
