#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class Text;

// Shows a random line of `_strings` in every text of `_texts`, a different one from the line shown
// last whenever there are two or more (so the first pick also avoids the first line). Picks anew at
// each enable and at each ChangeText.
class ApplyRandomStringToTMP : public Component {
public:
    static void Describe(TypeBuilder<ApplyRandomStringToTMP>& type);

    // Serialized fields.
    std::vector<Handle<Text>> _texts;
    std::vector<std::string> _strings;

    int _previousIndex = 0;

    void ChangeText();

protected:
    void OnEnable() override { ChangeText(); }
};
