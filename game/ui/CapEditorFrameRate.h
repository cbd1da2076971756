#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

// Kept so scenes made with it load: in the editor it capped the frame rate; the game itself does
// nothing with it (the front ends pace their own frames).
class CapEditorFrameRate : public Component {
public:
    static void Describe(TypeBuilder<CapEditorFrameRate>& /*type*/) {}
};
