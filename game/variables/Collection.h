#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/HandlerList.h"
#include "engine/data/Asset.h"

#include "game/variables/ValueTraits.h"

// A run-time list asset in which objects register themselves so that others can watch the set
// (the characters of the loaded level). Held in memory only: empty at the start of play, and never
// cleared afterwards (what adds itself also removes itself). Duplicates are kept, in the order of
// addition.
// Removes the first element equal to `item` and hands it back; nothing when there is none. The list
// assets remove this way, so duplicates leave one at a time in the order they were added.
template <class T>
std::optional<T> EraseFirst(std::vector<T>& items, Param<T> item) {
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) {
        return std::nullopt;
    }
    std::optional<T> removed(std::move(*it));
    items.erase(it);
    return removed;
}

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
        std::optional<T> removed = EraseFirst(_items, item);
        if (!removed) {
            return false;
        }
        if (!EventItemRemoved.empty()) {
            EventItemRemoved.Invoke(*removed);
        }
        return true;
    }

    std::span<const T> Items() const { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    std::vector<T> _items;
};
