#pragma once

#include <stdexcept>
#include <string>

// Thrown when code dereferences a handle whose object has been destroyed. The engine catches it
// at the boundary of each callback (lifecycle step, handler, routine step), logs it with the
// object whose callback it was, and goes on with the next callback.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// The object a required field points at; when the field is unset (content that left it out),
// a MissingReference naming the field, so that the callback is logged and abandoned like any dead
// handle instead of crashing on a null pointer.
template <typename T>
T& Required(T* object, const char* field) {
    if (object == nullptr) {
        throw MissingReference(std::string("the required field ") + field + " is not set");
    }
    return *object;
}
