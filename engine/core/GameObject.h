#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class Engine;
class Scene;

// A named scene object: one Transform (always its first component), an ordered list of components,
// an active-self flag, a tag and a layer. It belongs to one Scene. It owns its components and its
// children; everyone else refers to it through a Handle.
//
// Active in hierarchy = active self and every ancestor active self, in a scene that is activated.
class GameObject final : public Object {
public:
    // Game objects are made by Scene::CreateGameObject and Engine::Instantiate.
    GameObject(std::string name, Scene& scene);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }
    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Activation visits this object and then its children; components of newly active objects get
    // Awake (first time) and OnEnable; deactivated ones get OnDisable and lose their routines.
    void SetActive(bool active);

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        std::unique_ptr<T> component = Component::Create<T>(std::forward<Args>(args)...);
        T& added = *component;
        if constexpr (std::is_base_of_v<Transform, T>) {
            ReplaceTransform(std::move(component));
        } else {
            Attach(std::move(component));
        }
        return added;
    }
    // Adds a component made elsewhere (a factory of the data registry, a clone).
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // Depth first, this object first; inactive objects only with `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : _children) {
            if (T* found = child->template GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object != nullptr; object = object->_parent) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            found.push_back(own);
        }
        for (const auto& child : _children) {
            child->CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Component> transform);
    // Recomputes activeInHierarchy for this subtree, given whether the parent chain is active.
    // Activation is two passes: every object of the subtree first reads as active in the hierarchy,
    // then the objects wake in hierarchy order (each one's components in order), so an Awake or
    // OnEnable may start a routine on, or call into, an object later in the order. Deactivation is
    // one pass going down: components of this object, then the children.
    void PropagateActive(bool parentActive);
    // Pass one: sets activeInHierarchy over the subtree below an active parent chain and lists the
    // objects that became active, in hierarchy order.
    void MarkActiveInHierarchy(std::vector<ObjectId>& marked);
    // Pass two: Awake and OnEnable for the listed objects that are still active in the hierarchy.
    static void WakeMarked(Engine& engine, const std::vector<ObjectId>& marked);
    void SetSceneInTree(Scene& scene);

    Scene* _scene;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;  // == _components[0]
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
};
