#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class Animator;
class Sprite;
class SpriteRenderer;

// One drawn expression: the sprite shown while the faces layer plays `state`.
struct FaceSprite {
    static void Describe(TypeBuilder<FaceSprite>& type);
    std::string state;
    const Sprite* sprite = nullptr;
};

// Shows a character's face as a drawn expression: late in every frame, the sprite of the state its
// animator plays on the faces layer goes to the face's sprite renderer ("FaceHappy" shows the happy
// face). A state with no sprite listed keeps the face as it is; a missing animator or renderer
// makes it do nothing.
class FaceSprites : public Component {
public:
    // Its handles are described fields: the registry re-points them on copies.
    static void Describe(TypeBuilder<FaceSprites>& type);

    // Serialized fields.
    Handle<Animator> _animator;
    int _layer = 1;
    Handle<SpriteRenderer> _renderer;
    std::vector<FaceSprite> _faces;

protected:
    void LateUpdate() override;
};
