#pragma once

class Prefab;
namespace Yarn {
class YarnProgram;
}

// One dialogue a StartBonusLevel can start: its program and the visual template of the character
// who speaks it. A plain value record read from content.
class BonusLevel {
public:
    // Serialized fields.
    Yarn::YarnProgram* _yarnProgram = nullptr;
    Prefab* _characterPrefab = nullptr;

    Yarn::YarnProgram* YarnProgram() const { return _yarnProgram; }
    Prefab* CharacterPrefab() const { return _characterPrefab; }
};
