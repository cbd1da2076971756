#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/HandlerList.h"
#include "engine/data/Asset.h"

#include "game/variables/Collection.h"
#include "game/variables/ValueTraits.h"

// The package's list asset: like Collection<T>, but its items are part of the asset (set in data)
// and cleared when the asset is enabled only if _reset is set (without removal events). Its
// events are plain public lists that start with a do-nothing handler.
template <class T>
class CollectionObject : public Asset {
public:
    using Event = HandlerList<Param<T>>;

    // Serialized fields.
    std::vector<T> _items;
    bool _reset = false;

    Event EventItemAdded{&DoNothing};
    Event EventItemRemoved{&DoNothing};

    void Add(Param<T> item) {
        _items.push_back(item);
        EventItemAdded.Invoke(item);
    }
    bool Remove(Param<T> item) {
        std::optional<T> removed = EraseFirst(_items, item);
        if (!removed) {
            return false;
        }
        EventItemRemoved.Invoke(*removed);
        return true;
    }
    bool Contains(Param<T> item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }
    int Count() const { return static_cast<int>(_items.size()); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

protected:
    void OnEnable() override {
        if (_reset) {
            _items = {};
        }
    }

private:
    static void DoNothing(Param<T>) {}
};
