#pragma once

#include "engine/core/Fwd.h"

#include "game/rewards/DooberSpawner.h"

class CharacterCountViewVariable;

// A character's reward-icon spawner: the icon flies to the level's character counter (the one
// published in `_characterCountView`) and the counter is refreshed when it lands. With no counter
// published, no icon is sent (the base logs it).
class InteractableCharacterDooberSpawner : public DooberSpawner {
public:
    static void Describe(TypeBuilder<InteractableCharacterDooberSpawner>& type);

    // Serialized field, after the base's.
    CharacterCountViewVariable* _characterCountView = nullptr;

protected:
    RectTransform* Target() override;
    void OnComplete() override;
};
