#pragma once

#include "engine/core/Fwd.h"

class Prefab;
namespace Yarn {
class YarnProgram;
}

// One dialogue a StartBonusLevel can start: its program and the visual template of the character
// who speaks it. A plain value record read from content.
class BonusLevel {
public:
    static void Describe(TypeBuilder<BonusLevel>& type);
    // Serialized fields.
    Yarn::YarnProgram* _yarnProgram = nullptr;
    Prefab* _characterPrefab = nullptr;

    Yarn::YarnProgram* YarnProgram() const { return _yarnProgram; }
    Prefab* CharacterPrefab() const { return _characterPrefab; }
};
