#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/HandlerList.h"

#include "game/variables/Collection.h"

// A component that follows a collection: it subscribes when enabled and then replays every item
// already there as added, and when disabled unsubscribes and replays every item still there as
// removed, so it always ends with an empty picture. The replays walk a copy of the list, so a
// listener that adds or removes items while being replayed does not disturb the replay (it hears
// of its own change through the events, once subscribed).
template <class T>
class CollectionListener : public Component {
public:
    // Serialized field.
    Collection<T>* _collection = nullptr;

protected:
    virtual void OnItemAdded(Param<T> item) = 0;
    virtual void OnItemRemoved(Param<T> item) = 0;

    void OnEnable() override {
        if (_collection == nullptr) {
            return;
        }
        _collection->EventItemAdded += Bind<&CollectionListener::ItemAdded>(this);
        _collection->EventItemRemoved += Bind<&CollectionListener::ItemRemoved>(this);
        const std::vector<T> snapshot(_collection->begin(), _collection->end());
        for (const T& item : snapshot) {
            OnItemAdded(item);
        }
    }
    void OnDisable() override {
        if (_collection == nullptr) {
            return;
        }
        _collection->EventItemAdded -= Bind<&CollectionListener::ItemAdded>(this);
        _collection->EventItemRemoved -= Bind<&CollectionListener::ItemRemoved>(this);
        const std::vector<T> snapshot(_collection->begin(), _collection->end());
        for (const T& item : snapshot) {
            OnItemRemoved(item);
        }
    }

private:
    // Non-virtual entry points, so that the subscribed identity is the same for every subclass.
    void ItemAdded(Param<T> item) { OnItemAdded(item); }
    void ItemRemoved(Param<T> item) { OnItemRemoved(item); }
};
