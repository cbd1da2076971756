#pragma once

#include <string>

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/variables/IntReference.h"
#include "game/variables/IntVariable.h"
#include "game/variables/ReferenceBehaviour.h"

class Text;

// A settings row for one volume (a saved setting in percent): each tap (Cycle, bound to the row's
// button) steps it down from full to half to off and back to full, and `_label` shows it through
// `_format` ("Music {0}%"). Three steps are all a one-finger settings panel needs; the setting
// itself takes any percent.
class AudioVolumeButton : public ReferenceBehaviour<int, IntVariable, IntReference> {
public:
    static void Describe(TypeBuilder<AudioVolumeButton>& type);
    // Serialized fields, after the reference.
    Handle<Text> _label;
    std::string _format = "{0}%";

    void Cycle();

protected:
    void OnValueChanged(int oldValue, int newValue) override;
};
