#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

#include "game/variables/BoolReference.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/ReferenceBehaviour.h"

// A UI toggle bound to a bool reference. Each enable puts the toggle in the reference's state,
// and every change (and the initial call) shows _isOnSprite or _isOffSprite in the image, when
// there is one. The component never writes the toggle back: the scene wires the toggle's
// onValueChanged to this behaviour's SetValue when the player's flip should reach the bool.
class ToggleBoolReference : public ReferenceBehaviour<bool, BoolVariable, BoolReference> {
public:
    static void Describe(TypeBuilder<ToggleBoolReference>& type);
    // Serialized fields, after the inherited one.
    Handle<Toggle> _toggle;
    Handle<Image> _image;
    const Sprite* _isOnSprite = nullptr;
    const Sprite* _isOffSprite = nullptr;

protected:
    void OnEnable() override;
    void OnValueChanged(bool oldValue, bool newValue) override;
};
