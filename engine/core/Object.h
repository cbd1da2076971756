#pragma once

#include <string>
#include <utility>

#include "engine/core/ObjectId.h"

class ObjectTable;
class StateHash;

// Anything with a name and an identity: scene objects, components and data assets.
//
// An object takes a slot in the current engine's ObjectTable when it is constructed and gives it
// back when it is destroyed, so handles to it read none from then on. Copying an object (as
// Instantiate does) gives the copy a new identity and the same name. An object made while no
// engine is alive has no identity: handles to it read none.
class Object {
public:
    explicit Object(std::string name = {});
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    ObjectId Id() const { return _id; }
    ObjectTable* Table() const { return _table; }

    // True between Destroy() and the end of the frame, when the object is really destroyed.
    bool IsDestroyPending() const { return _destroyPending; }

    // What this object adds to the engine's state hash (EngineStateHash) beyond what the walk takes
    // of every scene object (name, active flag, transform): a dialogue runner its node, a variable
    // its value. Only state that play changes and that a replay must reproduce belongs here.
    virtual void AddToStateHash(StateHash& /*hash*/) const {}

private:
    friend class Engine;

    std::string _name;
    ObjectTable* _table = nullptr;
    ObjectId _id;
    bool _destroyPending = false;
};
