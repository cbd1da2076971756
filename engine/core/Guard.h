#pragma once

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"

class Object;

// Runs one callback of game code and keeps any exception from crossing it: the exception is logged
// with `context` (the object whose callback it is) and the caller goes on. Returns false when the
// callback threw.
template <class F>
bool Guarded(const Object* context, F&& callback) noexcept {
    try {
        callback();
        return true;
    } catch (const MissingReference& error) {
        Log::Error(std::string("MissingReference: ") + error.what(), context);
    } catch (const std::exception& error) {
        Log::Error(std::string("Exception: ") + error.what(), context);
    } catch (...) {
        Log::Error("Exception: unknown exception", context);
    }
    return false;
}
