#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class CanvasScaler;

// Makes a canvas match the screen's width on screens narrower than 9:16 and its height otherwise,
// once, when created.
class SetCanvasScreenMatch : public Component {
public:
    static void Describe(TypeBuilder<SetCanvasScreenMatch>& type);

    // Serialized field.
    Handle<CanvasScaler> _canvas;

protected:
    void Awake() override;
};
