#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ObjectId.h"

class Object;

// The table of live objects of one engine: a slot per object with a generation. A slot is freed
// when its object is really destroyed (its generation goes up, so old ids read none) and reused
// by later objects. Generation 0 is never handed out; a slot whose generation would wrap is
// retired instead of reused.
class ObjectTable {
public:
    ObjectTable() = default;
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    ObjectId Add(Object* object);
    void Remove(ObjectId id);

    // The live object with that id, or null when the id is none, stale or was never handed out.
    Object* Find(ObjectId id) const {
        if (id.slot >= _slots.size()) {
            return nullptr;
        }
        const Slot& slot = _slots[id.slot];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

    std::size_t LiveCount() const { return _live; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = kNoFree;
    };
    static constexpr std::uint32_t kNoFree = 0xFFFFFFFFu;

    std::vector<Slot> _slots;
    std::uint32_t _firstFree = kNoFree;
    std::size_t _live = 0;
};
