#include "engine/core/Culture.h"

#include <utility>

namespace {

// Where the current culture lives. Kept behind this one function so that it can move into the
// engine's per-engine state without touching the callers.
Culture& CurrentCultureSlot() {
    static Culture culture;
    return culture;
}

}  // namespace

const Culture& CurrentCulture() { return CurrentCultureSlot(); }

void SetCurrentCulture(Culture culture) { CurrentCultureSlot() = std::move(culture); }

CultureScope::CultureScope(Culture culture) : _previous(CurrentCulture()) { SetCurrentCulture(std::move(culture)); }

CultureScope::~CultureScope() { SetCurrentCulture(std::move(_previous)); }
