#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class RawImage;
class RenderTextureVariable;

// Makes a screen-sized render texture when it starts (releasing the one the variable held), shares
// it through `_variable`, shows it in `_image` and clears it to transparent.
class SetRenderTextureVariable : public Component {
public:
    static void Describe(TypeBuilder<SetRenderTextureVariable>& type);

    // Serialized fields.
    Handle<RawImage> _image;
    RenderTextureVariable* _variable = nullptr;

protected:
    void Start() override;
};
