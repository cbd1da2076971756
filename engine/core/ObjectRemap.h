#pragma once

#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/core/ObjectId.h"

// What Instantiate copied: each original object of the template subtree and its copy. Components
// use it in RemapReferences to point handles that named parts of the template at the copies.
class ObjectRemap {
public:
    void Add(const Object& original, Object& copy) { _map[original.Id()] = &copy; }

    Object* Find(ObjectId original) const {
        auto it = _map.find(original);
        return it != _map.end() ? it->second : nullptr;
    }

    // Points `handle` at the copy of its target when the target was part of the copied subtree.
    template <class T>
    void Apply(Handle<T>& handle) const {
        if (Object* copy = Find(handle.Id())) {
            handle = Handle<T>(static_cast<T*>(copy));
        }
    }

private:
    std::unordered_map<ObjectId, Object*> _map;
};
