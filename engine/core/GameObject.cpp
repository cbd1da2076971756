#include "engine/core/GameObject.h"

#include "engine/core/ChangeStamp.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

GameObject::GameObject(std::string name, Scene& scene) : Object(std::move(name)), _scene(&scene) {
    std::unique_ptr<Transform> transform = Component::Create<Transform>();
    transform->SetName(Name());
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order, so nothing outlives what it hangs from.
    _children.clear();
    while (!_components.empty()) {
        _components.pop_back();
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
        ReplaceTransform(std::move(component));
    } else {
        Attach(std::move(component));
    }
    return added;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    if (added.Name().empty()) {
        added.SetName(Name());
    }
    added._gameObject = this;
    _components.push_back(std::move(component));
    ChangeStamp::Note();
    if (_activeInHierarchy) {
        _scene->engine().ActivateComponent(added);
    }
}

void GameObject::ReplaceTransform(std::unique_ptr<Component> transform) {
    auto* replacement = static_cast<Transform*>(transform.get());
    replacement->CopyLocalPose(*_transform);
    replacement->_gameObject = this;
    replacement->SetName(Name());
    _scene->engine().ForgetComponent(*_transform);
    _transform = replacement;
    _components[0] = std::move(transform);
    ChangeStamp::Note();
    if (_activeInHierarchy) {
        _scene->engine().ActivateComponent(*replacement);
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    const bool parentActive = _parent != nullptr ? _parent->_activeInHierarchy : _scene->isActivated();
    PropagateActive(parentActive);
}

void GameObject::SetSceneInTree(Scene& scene) {
    _scene = &scene;
    for (auto& child : _children) {
        child->SetSceneInTree(scene);
    }
}

void GameObject::PropagateActive(bool parentActive) {
    ChangeStamp::Note();  // every hierarchy change (made, moved, activated) ends up here
    const bool active = parentActive && _activeSelf;
    if (active == _activeInHierarchy) {
        // Children may still differ when the parent chain did not change for this object.
        return;
    }
    if (active) {
        std::vector<ObjectId> marked;
        MarkActiveInHierarchy(marked);
        WakeMarked(_scene->engine(), marked);
        return;
    }
    _activeInHierarchy = false;
    Engine& engine = _scene->engine();
    // Components of this object first, then the children in sibling order. Indices are re-read
    // each time, because a callback may add components or children.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        engine.DeactivateComponent(*_components[i]);
        if (_activeInHierarchy) {
            return;  // a callback activated this object again; that call has done the rest
        }
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->PropagateActive(false);
    }
}

void GameObject::MarkActiveInHierarchy(std::vector<ObjectId>& marked) {
    if (_activeInHierarchy || !_activeSelf) {
        return;
    }
    _activeInHierarchy = true;
    marked.push_back(Id());
    for (const auto& child : _children) {
        child->MarkActiveInHierarchy(marked);
    }
}

void GameObject::WakeMarked(Engine& engine, const std::vector<ObjectId>& marked) {
    // Ids, not pointers: an earlier Awake may destroy a later object at once.
    for (const ObjectId id : marked) {
        auto* object = static_cast<GameObject*>(engine.Objects().Find(id));
        if (object == nullptr) {
            continue;
        }
        // Indices are re-read each time, because a callback may add components.
        for (std::size_t i = 0; i < object->_components.size() && object->_activeInHierarchy; ++i) {
            engine.ActivateComponent(*object->_components[i]);
        }
    }
}
