/*
 * Keeps track of which view is current and forwards calls to it. SetCharacterViewPrefab checks the
 * template, notes where the old instance stands, destroys it and stores the new copy at once, so a
 * call made right after the swap reaches the new view. Outline and evilness are not carried over,
 * so callers set them after the swap.
 */
#include "game/world/CharacterViewController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeBuilder.h"

void CharacterViewController::SetCharacterViewPrefab(Prefab* characterViewPrefab) {
    if (characterViewPrefab == nullptr) {
        return;
    }
    GameObject* root = characterViewPrefab->root();
    // Checked before anything is destroyed, so an unusable template leaves the current view in
    // place.
    if (root == nullptr || root->GetComponent<CharacterView>() == nullptr) {
        Log::Error("CharacterViewController: the prefab " + characterViewPrefab->Name() +
                       " has no CharacterView on its root, so " + gameObject().Name() + " keeps its view",
                   this);
        return;
    }
    Transform* parent = nullptr;
    Scene* scene = &gameObject().scene();
    // Stays -1 when there is no current instance, and the copy then keeps the place Instantiate
    // gave it.
    int siblingIndex = -1;
    if (CharacterView* current = _currentInstance.Get()) {
        parent = current->transform().parent();
        // An instance at the top of its scene has no parent, so its scene is kept to create the
        // copy there.
        scene = &current->gameObject().scene();
        siblingIndex = current->transform().GetSiblingIndex();
        Destroy(current->gameObject());
    } else {
        parent = _parent ? _parent.Get() : &transform();
    }
    GameObject& copy = parent != nullptr ? characterViewPrefab->Instantiate(parent)
                                         : characterViewPrefab->Instantiate(*scene);
    _currentInstance = copy.GetComponent<CharacterView>();
    if (siblingIndex >= 0) {
        copy.transform().SetSiblingIndex(siblingIndex);
    }
}

::Animator* CharacterViewController::Animator() const {
    CharacterView* current = _currentInstance.Get();
    return current != nullptr ? current->Animator() : nullptr;
}

void CharacterViewController::SetOutlineEnabled(bool enabled) {
    if (CharacterView* current = _currentInstance.Get()) {
        current->SetOutlineEnabled(enabled);
    }
}

float CharacterViewController::Evilness() const {
    CharacterView* current = _currentInstance.Get();
    return current != nullptr ? current->Evilness() : 0.0f;
}

void CharacterViewController::SetEvilness(float evilness) {
    if (CharacterView* current = _currentInstance.Get()) {
        current->SetEvilness(evilness);
    }
}

void CharacterViewController::Describe(TypeBuilder<CharacterViewController>& type) {
    type.PACTUM_FIELD(_currentInstance)
        .PACTUM_FIELD(_parent)
        .PACTUM_METHOD(SetOutlineEnabled)
        .PACTUM_METHOD(SetEvilness);
}
