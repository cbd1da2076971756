/*
 * Owns the root objects and moves whole trees between scenes by handing over their unique_ptr.
 * Placing an object follows a fixed order: ownership and scene links first, then PropagateActive
 * with the state of the new parent or scene. Activate instead marks the whole scene and wakes it
 * in a second pass.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

Scene::Scene(std::string name, Engine& engine) : Object(std::move(name)), _engine(&engine) {}

Scene::~Scene() {
    // Destroys the roots while the scene's own members and its Object identity still exist.
    _roots.clear();
}

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), *this);
    // Taken before the move below empties the unique_ptr.
    GameObject& created = *object;
    if (parent != nullptr) {
        created._parent = parent;
        created._scene = parent->_scene;
        parent->_children.push_back(std::move(object));
        created.PropagateActive(parent->activeInHierarchy());
    } else {
        _roots.push_back(std::move(object));
        created.PropagateActive(_activated);
    }
    return created;
}

void Scene::Activate() {
    if (_activated) {
        return;
    }
    // Set before waking, so a nested Activate returns at once and a root created meanwhile gets
    // PropagateActive(true).
    _activated = true;
    // Every object of the scene reads as active before the first component wakes.
    std::vector<ObjectId> marked;
    for (const auto& root : _roots) {
        root->MarkActiveInHierarchy(marked);
    }
    GameObject::WakeMarked(*_engine, marked);
}

GameObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root.get();
        }
        // A miss goes on to the next root of the same name, so "A/B" is found under a second "A"
        // when the first has no B.
        if (Transform* found = root->transform().Find(path.substr(slash + 1))) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

void Scene::MoveGameObjectHere(GameObject& object) {
    if (object._parent != nullptr || object._scene == this) {
        return;
    }
    // Must come before SetSceneInTree, because the old owner is reached through object._scene.
    std::unique_ptr<GameObject> owned = object._scene->TakeRoot(object);
    object.SetSceneInTree(*this);
    AddRoot(std::move(owned));
    object.PropagateActive(_activated);
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& object) {
    // Searched from the back: unloading takes the roots last to first, so this stays linear.
    auto it = std::find_if(_roots.rbegin(), _roots.rend(), [&](const auto& r) { return r.get() == &object; });
    if (it == _roots.rend()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    // A reverse iterator's base() is one past its element, so next(it).base() points at the
    // element itself: for the last of three roots, index 2.
    _roots.erase(std::next(it).base());
    return owned;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
    object->_parent = nullptr;
    object->SetSceneInTree(*this);
    // With three roots, index 1 inserts before the second, while -1 or 3 appends. Activation is
    // left to the caller.
    if (index < 0 || static_cast<std::size_t>(index) >= _roots.size()) {
        _roots.push_back(std::move(object));
    } else {
        _roots.insert(_roots.begin() + index, std::move(object));
    }
}
