/*
 * Hands out and takes back slots in constant time, through a last-in, first-out free list linked
 * by index inside the slots.
 */
#include "engine/core/ObjectTable.h"

#include <limits>

#include "engine/core/Assert.h"

ObjectId ObjectTable::Add(Object* object) {
    std::uint32_t index;
    if (_firstFree != kNoFree) {
        index = _firstFree;
        _firstFree = _slots[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    slot.object = object;
    slot.nextFree = kNoFree;
    ++_live;
    return ObjectId{index, slot.generation};
}

void ObjectTable::Remove(ObjectId id) {
    const bool live = id.slot < _slots.size() && _slots[id.slot].generation == id.generation;
    PACTUM_ASSERT(live, "an object removed from the object table is not the one its slot holds");
    if (!live) {
        return;
    }
    Slot& slot = _slots[id.slot];
    slot.object = nullptr;
    --_live;
    // A retired slot is not linked into the free list, so Add cannot hand it out again.
    if (slot.generation == std::numeric_limits<std::uint32_t>::max()) {
        // Retired: a wrapped generation would let a very old id read a new object.
        slot.generation = 0;
        return;
    }
    // Raised before the slot can be reused: id {3, 1} stops matching once slot 3 is at generation
    // 2.
    ++slot.generation;
    slot.nextFree = _firstFree;
    _firstFree = id.slot;
}
