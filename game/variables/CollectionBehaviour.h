#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/HandlerList.h"

#include "game/variables/CollectionObject.h"

// The package's component that follows a CollectionObject: when enabled it replays every item as
// added and then subscribes; when disabled it replays every item as removed and then unsubscribes
// (replay first, the reverse of CollectionListener). Replays walk a copy of the list.
template <class T, class C>
class CollectionBehaviour : public Component {
public:
    // Serialized field.
    C* _collection = nullptr;

protected:
    virtual void OnItemAdded(Param<T> item) = 0;
    virtual void OnItemRemoved(Param<T> item) = 0;

    void OnEnable() override {
        if (_collection == nullptr) {
            return;
        }
        const std::vector<T> snapshot(_collection->begin(), _collection->end());
        for (const T& item : snapshot) {
            OnItemAdded(item);
        }
        _collection->EventItemAdded += Bind<&CollectionBehaviour::ItemAdded>(this);
        _collection->EventItemRemoved += Bind<&CollectionBehaviour::ItemRemoved>(this);
    }
    void OnDisable() override {
        if (_collection == nullptr) {
            return;
        }
        const std::vector<T> snapshot(_collection->begin(), _collection->end());
        for (const T& item : snapshot) {
            OnItemRemoved(item);
        }
        _collection->EventItemAdded -= Bind<&CollectionBehaviour::ItemAdded>(this);
        _collection->EventItemRemoved -= Bind<&CollectionBehaviour::ItemRemoved>(this);
    }

private:
    void ItemAdded(Param<T> item) { OnItemAdded(item); }
    void ItemRemoved(Param<T> item) { OnItemRemoved(item); }
};
