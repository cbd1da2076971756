/*
 * Late in each frame, looks up the state playing on the animator's layer `_layer` in the list
 * `_faces` and hands the matching sprite to the renderer.
 */
#include "game/world/FaceSprites.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

void FaceSprite::Describe(TypeBuilder<FaceSprite>& type) {
    type.PACTUM_FIELD(state).PACTUM_FIELD(sprite);
}

void FaceSprites::Describe(TypeBuilder<FaceSprites>& type) {
    type.PACTUM_FIELD(_animator).PACTUM_FIELD(_layer).PACTUM_FIELD(_renderer).PACTUM_FIELD(_faces);
}

void FaceSprites::LateUpdate() {
    Animator* animator = _animator.Get();
    SpriteRenderer* renderer = _renderer.Get();
    if (animator == nullptr || renderer == nullptr) {
        return;
    }
    const AnimatorStateInfo playing = animator->GetCurrentAnimatorStateInfo(_layer);
    // The first entry that matches wins, so a later duplicate of a state is never shown.
    for (const FaceSprite& face : _faces) {
        if (playing.IsName(face.state)) {
            renderer->SetSprite(face.sprite);
            return;
        }
    }
}
