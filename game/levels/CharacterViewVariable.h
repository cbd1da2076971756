#pragma once

#include "engine/core/Boxed.h"
#include "engine/data/Prefab.h"

#include "game/variables/Variable.h"

// The visual template of the character whose dialogue is about to start: written by whoever starts
// a dialogue, read by the dialogue scene to make the character's close-up. A template boxes as its
// prefab's name (a template is not a scene object and has no identity of its own).
inline Boxed BoxValue(Prefab* prefab) {
    return prefab != nullptr ? Boxed(prefab->Name()) : Boxed();
}

class CharacterViewVariable : public Variable<Prefab*> {};
