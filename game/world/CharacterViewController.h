#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include "game/world/CharacterView.h"

class Prefab;

// Hosts the character's current visual (at first the instance placed in the scene) and swaps it
// for an instance of another template at run time. The properties act on the current instance and
// do nothing (or read none and 0) while there is none.
class CharacterViewController : public Component {
public:
    static void Describe(TypeBuilder<CharacterViewController>& type);
    // Serialized fields.
    Handle<CharacterView> _currentInstance;
    Handle<Transform> _parent;  // carried for the scenes; the swap uses the instance's own parent

    // Replaces the current instance by an instance of `characterViewPrefab` (a prefab whose root
    // carries a CharacterView), in the same place: the same parent and the same sibling index. The
    // old instance's object is destroyed at the end of the frame; the new one keeps its template's
    // evilness and outline. With no current instance the new one goes last under `_parent`, or
    // under this object. A template without a CharacterView on its root is reported and changes
    // nothing.
    void SetCharacterViewPrefab(Prefab* characterViewPrefab);

    CharacterView* CurrentInstance() const { return _currentInstance.Get(); }
    ::Animator* Animator() const;
    void SetOutlineEnabled(bool enabled);
    float Evilness() const;
    void SetEvilness(float evilness);
};
