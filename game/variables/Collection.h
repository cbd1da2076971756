#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/core/HandlerList.h"
#include "engine/data/Asset.h"

#include "game/variables/ValueTraits.h"

// A run-time list asset in which objects register themselves so that others can watch the set
// (the characters of the loaded level). Held in memory only: empty at the start of play, and never
// cleared afterwards (what adds itself also removes itself). Duplicates are kept, in the order of
// addition.
template <class T>
class Collection : public Asset {
public:
    using Event = HandlerList<Param<T>>;

    // Raised after an item was added / removed; empty until someone subscribes.
    Event EventItemAdded;
    Event EventItemRemoved;

    void Add(Param<T> item) {
        _items.push_back(item);
        if (!EventItemAdded.empty()) {
            EventItemAdded.Invoke(item);
        }
    }
    // Removes the first occurrence; false (and nothing raised) when the item is not there.
    bool Remove(Param<T> item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) {
            return false;
        }
        const T removed = *it;
        _items.erase(it);
        if (!EventItemRemoved.empty()) {
            EventItemRemoved.Invoke(removed);
        }
        return true;
    }

    std::span<const T> Items() const { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    std::vector<T> _items;
};
