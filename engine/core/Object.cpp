/*
 * Ties an object's lifetime to one table slot: the constructor keeps the table that issued the id,
 * and the destructor returns it there.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectTable.h"

Object::Object(std::string name) : _name(std::move(name)) {
    if (Engine* engine = Engine::Current()) {
        _table = &engine->Objects();
        _id = _table->Add(this);
    }
}

Object::Object(const Object& other) : Object(other._name) {}

Object::~Object() {
    if (_table != nullptr) {
        _table->Remove(_id);
    }
}
