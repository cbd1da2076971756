#pragma once

#include <string>

#include "engine/core/Fwd.h"
#include "engine/core/HandlerList.h"
#include "engine/data/Asset.h"

#include "game/variables/IntReference.h"
#include "game/variables/Variable.h"

class AudioClip;
class IntVariable;
class Prefab;
class Sprite;
class Skin;

// What a tap on a skin's shop button did.
enum class SkinPurchase { Bought, Worn, NotEnoughCoins, NotForSale };

// An alternative look for the player, bought with coins. Whether it is bought lives only in the
// saved store, under "SKIN_" + the asset's name + "_UNLOCKED" (written true when bought, deleted
// when reset, never written false); with no saved value it reads as `_unlockedByDefault`.
class Skin : public Asset {
public:
    static void Describe(TypeBuilder<Skin>& type);

    // Serialized fields.
    Prefab* _playerPrefab = nullptr;
    Prefab* _skinSelectionPrefab = nullptr;
    bool _unlockedByDefault = false;
    const Sprite* _skinSelectionPreviewSprite = nullptr;
    IntVariable* _purchaseCurrency = nullptr;
    IntReference _cost;
    Variable<Skin*>* _selectedSkin = nullptr;         // normally the SkinVariable asset
    Variable<Skin*>* _selectedSkinPreview = nullptr;  // the skin looked at in the shop
    bool _isBuyable = true;
    // What the shop's button sounds like (none: quiet): a bought skin, a skin the balance does not
    // cover, and a skin already owned being chosen.
    const AudioClip* _boughtSound = nullptr;
    const AudioClip* _notEnoughSound = nullptr;
    const AudioClip* _chosenSound = nullptr;

    // Raised (old, new) when a purchase or a reset changes the bought state.
    HandlerList<bool, bool> EventIsUnlockedChanged;

    int Cost() { return _cost.Value(); }
    bool IsUnlocked() const;
    bool IsBuyable() const { return _isBuyable; }
    Prefab* PlayerPrefab() const { return _playerPrefab; }
    Prefab* SkinSelectionPrefab() const { return _skinSelectionPrefab; }
    const Sprite* PreviewSprite() const { return _skinSelectionPreviewSprite; }

    // Buys the skin when it is not bought yet and the balance covers the cost (a balance equal to
    // the cost is enough); true when this call bought it.
    bool Unlock();
    void Preview();
    // Unlock with the matching sound (bought, already owned, or not enough coins).
    SkinPurchase UnlockWithSound();
    // The shop button: buys the skin when the balance covers it, then wears it when it is bought,
    // with the matching sound.
    SkinPurchase BuyOrWear();
    // Chooses the skin when it is unlocked; false (nothing changed) otherwise.
    bool Select();
    // Marks the skin bought without charging and without raising EventIsUnlockedChanged.
    void ForceUnlock();
    // Forgets a purchase: deletes the saved value and raises (true, false) when the skin read as
    // unlocked. A skin unlocked by default still reads as unlocked afterwards; the event is raised
    // all the same, so views refresh and read the state again.
    void ResetLocked();

    std::string UnlockedKey() const { return "SKIN_" + Name() + "_UNLOCKED"; }
};

// A plain skin variable (the skin looked at in the shop); the chosen skin is a SkinVariable.
class SkinPreviewVariable final : public Variable<Skin*> {};
