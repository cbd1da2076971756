/*
 * Whether a skin is owned lives in the saved preferences, not in the object, so each query reads
 * it afresh. Unlock is the paying route; UnlockWithSound wraps it to choose a sound and a result,
 * and BuyOrWear adds the selection. Choosing or previewing a skin writes it into a shared
 * variable, if one is assigned.
 */
#include "game/rewards/Skin.h"

#include "engine/audio/AudioClip.h"
#include "engine/data/SavePrefs.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"

#include "game/variables/IntVariable.h"

namespace {

void UnlockFromEvent(Skin& skin) {
    skin.UnlockWithSound();
}
void SelectFromEvent(Skin& skin) {
    skin.Select();
}

}  // namespace

void Skin::Describe(TypeBuilder<Skin>& type) {
    type.PACTUM_FIELD(_playerPrefab)
        .PACTUM_FIELD(_skinSelectionPrefab)
        .PACTUM_FIELD(_unlockedByDefault)
        .PACTUM_FIELD(_skinSelectionPreviewSprite)
        .PACTUM_FIELD(_purchaseCurrency)
        .PACTUM_FIELD(_cost)
        .PACTUM_FIELD(_selectedSkin)
        .PACTUM_FIELD(_selectedSkinPreview)
        .PACTUM_FIELD(_isBuyable)
        .PACTUM_FIELD(_boughtSound)
        .PACTUM_FIELD(_notEnoughSound)
        .PACTUM_FIELD(_chosenSound)
        // Shop buttons call these from scene events, which ignore the results: a button wired to
        // Unlock and then Select buys a skin and wears it, or only wears it when it is bought.
        .template Method<&UnlockFromEvent>("Unlock")
        .template Method<&SelectFromEvent>("Select")
        .PACTUM_METHOD(Preview)
        .PACTUM_METHOD(ForceUnlock)
        .PACTUM_METHOD(ResetLocked);
}

bool Skin::IsUnlocked() const {
    // _unlockedByDefault counts only while nothing is saved under the key.
    return SavePrefs::GetBool(UnlockedKey(), _unlockedByDefault);
}

bool Skin::Unlock() {
    if (IsUnlocked() || _purchaseCurrency == nullptr) {
        return false;
    }
    const int cost = Cost();
    // A balance equal to the cost is enough: 100 coins buy a skin costing 100 and leave 0.
    if (_purchaseCurrency->Value() < cost) {
        return false;
    }
    // The coins are taken and the unlock saved before the event, so its listeners already find the
    // skin unlocked.
    _purchaseCurrency->SetValue(_purchaseCurrency->Value() - cost);
    SavePrefs::SetBool(UnlockedKey(), true);
    EventIsUnlockedChanged.Invoke(false, true);
    return true;
}

void Skin::Preview() {
    if (_selectedSkinPreview != nullptr) {
        _selectedSkinPreview->SetValue(this);
    }
}

SkinPurchase Skin::UnlockWithSound() {
    if (Unlock()) {
        AudioClip::Play(_boughtSound);
        return SkinPurchase::Bought;
    }
    // Unlock also returns false for a skin already owned, so this test separates that case from a
    // failed purchase. It has to come after Unlock, or a fresh purchase would look like an owned
    // skin.
    if (IsUnlocked()) {
        AudioClip::Play(_chosenSound);
        return SkinPurchase::Worn;
    }
    if (IsBuyable()) {
        AudioClip::Play(_notEnoughSound);
        return SkinPurchase::NotEnoughCoins;
    }
    return SkinPurchase::NotForSale;
}

SkinPurchase Skin::BuyOrWear() {
    const SkinPurchase result = UnlockWithSound();
    if (result == SkinPurchase::Bought || result == SkinPurchase::Worn) {
        // Select refuses a locked skin, so it runs only after the purchase has been settled.
        Select();
    }
    return result;
}

bool Skin::Select() {
    if (!IsUnlocked()) {
        return false;
    }
    if (_selectedSkin != nullptr) {
        _selectedSkin->SetValue(this);
    }
    return true;
}

void Skin::ForceUnlock() {
    SavePrefs::SetBool(UnlockedKey(), true);
}

void Skin::ResetLocked() {
    if (!IsUnlocked()) {
        return;
    }
    // Deleting the key, rather than saving false, hands the answer back to _unlockedByDefault.
    SavePrefs::DeleteKey(UnlockedKey());
    EventIsUnlockedChanged.Invoke(true, false);
}
