#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class Animator;
class Outline;
class SkinnedMeshRenderer;

// The component on the root of a character's visual template: the animated model (faces are
// states of its animator's layer 1), the horns and the tail whose growth (blend shape 0 of each)
// shows how evil the character has become, and the outline that marks it as approachable.
//
// Evilness is whatever was last set (not clamped); setting it weights both blend shapes by
// `_blendShapeCurve` at that value. An instance starts with its template's evilness and shapes.
// A renderer the template lacks is skipped.
class CharacterView : public Component {
public:
    static void Describe(TypeBuilder<CharacterView>& type);
    // Serialized fields, in this order.
    Handle<::Animator> _animator;
    Handle<SkinnedMeshRenderer> _hornRenderer;
    Handle<SkinnedMeshRenderer> _tailRenderer;
    AnimationCurve _blendShapeCurve;
    Handle<Outline> _outline;
    float _evilness = 0.0f;  // run-time: the last evilness set

    ::Animator* Animator() const;
    SkinnedMeshRenderer* HornRenderer() const;
    SkinnedMeshRenderer* TailRenderer() const;

    // Switches the outline effect on or off (its component's enabled flag).
    void SetOutlineEnabled(bool enabled);

    float Evilness() const { return _evilness; }
    void SetEvilness(float evilness);
};
