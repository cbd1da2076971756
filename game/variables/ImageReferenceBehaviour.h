#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include "game/variables/ReferenceBehaviour.h"
#include "game/variables/SpriteReference.h"
#include "game/variables/SpriteVariable.h"

// Shows a sprite reference in a UI image (nothing without an image).
class ImageReferenceBehaviour : public ReferenceBehaviour<const Sprite*, SpriteVariable, SpriteReference> {
public:
    static void Describe(TypeBuilder<ImageReferenceBehaviour>& type);
    // Serialized field, after the inherited one.
    Handle<Image> _image;

protected:
    void OnValueChanged(const Sprite* oldValue, const Sprite* newValue) override;
};
