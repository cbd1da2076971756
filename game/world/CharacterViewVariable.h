#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Fwd.h"
#include "engine/core/GameObject.h"
#include "engine/data/Prefab.h"

#include "game/variables/Variable.h"

// A character's visual template as variables box it: the identity of the template's root object
// (none for no template).
inline Boxed BoxValue(Prefab* characterViewPrefab) {
    GameObject* root = characterViewPrefab != nullptr ? characterViewPrefab->root() : nullptr;
    return root != nullptr ? Boxed(root->Id()) : Boxed();
}

// The visual template (a prefab whose root carries a CharacterView) of the character being talked
// to: the level sets it when a dialogue starts, and the dialogue scene shows it in its close-up.
class CharacterViewVariable : public Variable<Prefab*> {
public:
    static void Describe(TypeBuilder<CharacterViewVariable>& type);
};
