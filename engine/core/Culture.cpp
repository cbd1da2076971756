#include "engine/core/Culture.h"

#include <utility>

#include "engine/core/Engine.h"

namespace {

// Each engine has its own current culture, so a test that changes it cannot leak into the next.
Culture& CurrentCultureSlot() {
    if (Engine* engine = Engine::Current()) {
        return engine->Statics<Culture>();
    }
    static Culture processCulture;
    return processCulture;
}

}  // namespace

const Culture& CurrentCulture() {
    return CurrentCultureSlot();
}

void SetCurrentCulture(Culture culture) {
    CurrentCultureSlot() = std::move(culture);
}

CultureScope::CultureScope(Culture culture) : _previous(CurrentCulture()) {
    SetCurrentCulture(std::move(culture));
}

CultureScope::~CultureScope() {
    SetCurrentCulture(std::move(_previous));
}
