/*
 * Keeps a shop row current by polling: Update calls Refresh every frame, so no handler on the
 * skin, the balance or the worn-skin variable is attached here. Buy hands the tap to the skin,
 * turns a refusal for lack of coins into a notice, and refreshes at once. Buy and Update share
 * _noticeLeft and _noticeShown, which time the notice and mark whose text it is.
 */
#include "game/rewards/SkinShopRow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Text.h"

#include "game/rewards/Skin.h"
#include "game/variables/IntVariable.h"

void SkinShopRow::Describe(TypeBuilder<SkinShopRow>& type) {
    type.PACTUM_FIELD(_skin)
        .PACTUM_FIELD(_price)
        .PACTUM_FIELD(_label)
        .PACTUM_FIELD(_notice)
        .PACTUM_FIELD(_noticeSeconds)
        .PACTUM_FIELD(_shortColor)
        .PACTUM_METHOD(Buy);
}

void SkinShopRow::Buy() {
    if (_skin == nullptr) {
        return;
    }
    const SkinPurchase result = _skin->BuyOrWear();
    if (result == SkinPurchase::NotEnoughCoins) {
        if (Text* notice = _notice.Get()) {
            // A missing currency counts as a balance of 0. With a cost of 300 and a balance of 120
            // the notice asks for 180 more.
            const int balance = _skin->_purchaseCurrency != nullptr ? _skin->_purchaseCurrency->Value() : 0;
            _noticeShown = "Not enough coins: " + std::to_string(_skin->Cost() - balance) + " more needed";
            notice->SetText(_noticeShown);
            notice->gameObject().SetActive(true);
            _noticeLeft = _noticeSeconds;
        }
    }
    Refresh();
}

void SkinShopRow::Update() {
    if (_noticeLeft > 0.0f) {
        // Real seconds: the shop opens over a paused world as well.
        _noticeLeft -= Time::unscaledDeltaTime();
        Text* notice = _notice.Get();
        // Another row may have written its own message since; the text then no longer matches, and
        // this row's timer runs out without hiding it.
        if (_noticeLeft <= 0.0f && notice != nullptr && notice->text() == _noticeShown) {
            notice->gameObject().SetActive(false);
        }
    }
    Refresh();
}

void SkinShopRow::Refresh() {
    if (_skin == nullptr) {
        return;
    }
    Text* price = _price.Get();
    Text* label = _label.Get();
    // Taken once, before the first SetColor below; read later, it could pick up _shortColor as the
    // normal colour.
    if (price != nullptr && !_priceColor) {
        _priceColor = price->color();
    }
    const bool owned = _skin->IsUnlocked();
    // Ownership comes first, so a skin that is still selected but reads as locked shows its price,
    // not "Worn".
    const bool worn = owned && _skin->_selectedSkin != nullptr && _skin->_selectedSkin->Value() == _skin;
    const int balance = _skin->_purchaseCurrency != nullptr ? _skin->_purchaseCurrency->Value() : 0;
    const bool shortOfCoins = !owned && balance < _skin->Cost();
    if (price != nullptr) {
        price->SetText(worn ? "Worn" : owned ? "Owned" : std::to_string(_skin->Cost()) + " coins");
        price->SetColor(shortOfCoins ? _shortColor : *_priceColor);
    }
    if (label != nullptr) {
        label->SetText(worn ? "Wearing" : owned ? "Wear" : "Buy");
    }
}
