#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/MissingReference.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTable.h"

// A weak handle to an engine object: reads as none once the object has been destroyed at an end
// of frame, like the null check of a component engine on a destroyed object.
//
//   if (h)              true while the target lives
//   h == nullptr        true when h is empty or its target is dead
//   a == b              both non-empty: the same identity, alive or not; otherwise both none
//   hashing             by identity, so a map keyed by handles keeps finding dead entries
//
// `->` on a dead handle throws MissingReference, which the engine catches and logs at the
// callback boundary. A handle must not outlive the engine its object belonged to.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object != nullptr) {
            _table = object->Table();
            _id = object->Id();
        }
    }
    Handle(T& object) : Handle(&object) {}
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Handle(const Handle<U>& other) : _table(other.Table()), _id(other.Id()) {}

    T* Get() const {
        if (_table == nullptr) {
            return nullptr;
        }
        return static_cast<T*>(_table->Find(_id));
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &operator*(); }
    T& operator*() const {
        T* object = Get();
        if (object == nullptr) {
            throw MissingReference(_id.IsNone() ? "the reference is not set"
                                                : "the object has been destroyed but is still used");
        }
        return *object;
    }

    ObjectId Id() const { return _id; }
    ObjectTable* Table() const { return _table; }
    bool IsEmpty() const { return _id.IsNone(); }
    void Reset() { *this = Handle(); }

    friend bool operator==(const Handle& handle, std::nullptr_t) { return !handle; }
    template <class U>
    friend bool operator==(const Handle& a, const Handle<U>& b) {
        if (!a.IsEmpty() && !b.IsEmpty()) {
            return a.Id() == b.Id();
        }
        return !a && !b;
    }
    friend bool operator==(const Handle& a, const T* b) { return a == Handle(const_cast<T*>(b)); }

private:
    ObjectTable* _table = nullptr;
    ObjectId _id;
};

template <class T>
struct std::hash<Handle<T>> {
    std::size_t operator()(const Handle<T>& handle) const noexcept {
        return std::hash<ObjectId>{}(handle.Id());
    }
};
