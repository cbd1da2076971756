/*
 * Gives access to the parts of a character's visual and drives its outline and its evilness. The
 * parts sit behind handles that may be empty, so the setters test each one before using it.
 */
#include "game/world/CharacterView.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Outline.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/ObjectRemap.h"
#include "engine/data/TypeBuilder.h"

Animator* CharacterView::Animator() const {
    return _animator.Get();
}

SkinnedMeshRenderer* CharacterView::HornRenderer() const {
    return _hornRenderer.Get();
}

SkinnedMeshRenderer* CharacterView::TailRenderer() const {
    return _tailRenderer.Get();
}

void CharacterView::SetOutlineEnabled(bool enabled) {
    if (Outline* outline = _outline.Get()) {
        outline->SetEnabled(enabled);
    }
}

void CharacterView::SetEvilness(float evilness) {
    // Both renderers get this one weight, so horns and tail grow together.
    const float weight = _blendShapeCurve.Evaluate(evilness);
    if (SkinnedMeshRenderer* tail = _tailRenderer.Get()) {
        tail->SetBlendShapeWeight(0, weight);
    }
    if (SkinnedMeshRenderer* horns = _hornRenderer.Get()) {
        horns->SetBlendShapeWeight(0, weight);
    }
    // Stored as passed in, not as the curve's weight, and even when both renderers are missing, so
    // Evilness() returns what the caller set.
    _evilness = evilness;
}

void CharacterView::Describe(TypeBuilder<CharacterView>& type) {
    type.PACTUM_FIELD(_animator)
        .PACTUM_FIELD(_hornRenderer)
        .PACTUM_FIELD(_tailRenderer)
        .PACTUM_FIELD(_blendShapeCurve)
        .PACTUM_FIELD(_outline)
        .PACTUM_FIELD(_evilness)
        .PACTUM_METHOD(SetOutlineEnabled)
        .PACTUM_METHOD(SetEvilness);
}
