/*
 * Keeps one skin model under this object in step with a skin variable. OnEnable subscribes and
 * wears the current value, which also catches changes made while disabled; later changes reach
 * Wear through the event.
 */
#include "game/rewards/PlayerSkinView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeBuilder.h"

#include "game/rewards/SkinVariable.h"

void PlayerSkinView::Describe(TypeBuilder<PlayerSkinView>& type) {
    type.PACTUM_FIELD(_skin);
}

void PlayerSkinView::OnEnable() {
    if (_skin == nullptr) {
        return;
    }
    _skin->EventValueChanged += Bind<&PlayerSkinView::OnSkinChanged>(this);
    // Remembered so that OnDisable unsubscribes from this same variable even if the field has been
    // changed since.
    _subscribed = _skin;
    Wear(_skin->Value());
}

void PlayerSkinView::OnDisable() {
    if (_subscribed != nullptr) {
        _subscribed->EventValueChanged -= Bind<&PlayerSkinView::OnSkinChanged>(this);
        _subscribed = nullptr;
    }
}

void PlayerSkinView::OnSkinChanged(Skin* /*oldSkin*/, Skin* newSkin) {
    Wear(newSkin);
}

void PlayerSkinView::Wear(Skin* skin) {
    // The same skin is put on again if its model no longer exists.
    if (skin == _worn && _look) {
        return;
    }
    if (GameObject* old = _look.Get()) {
        Engine::Current()->Destroy(*old);
        _look = {};
    }
    _worn = skin;
    if (skin == nullptr || skin->PlayerPrefab() == nullptr) {
        return;
    }
    GameObject& look = skin->PlayerPrefab()->Instantiate(&transform());
    look.SetActive(true);
    _look = Handle<GameObject>(look);
}
