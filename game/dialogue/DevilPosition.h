#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

// A place the devil may stand at in the dialogue scene (its transform gives position and turn) and
// the places it may go to next, which may include itself.
class DevilPosition : public Component {
public:
    static void Describe(TypeBuilder<DevilPosition>& type);
    // Serialized field.
    std::vector<Handle<DevilPosition>> _validNextPositions;

    // One of the next places, each with the same chance; none when the list is empty.
    DevilPosition* GetValidNextPosition() const;
};
