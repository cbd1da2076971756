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
