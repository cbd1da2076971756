/*
 * Opens links through the current UrlOpener and clears both preference stores, as operations to be
 * wired up in scenes.
 */
#include "game/variables/UtilityObject.h"

#include "engine/core/Engine.h"
#include "engine/data/EnginePrefs.h"
#include "engine/data/SavePrefs.h"
#include "engine/data/TypeBuilder.h"
#include "engine/services/UrlOpener.h"

#include "game/variables/StringVariable.h"

void UtilityObject::OpenURL(const std::string& url) {
    UrlOpener::Current().Open(url);
}

void UtilityObject::OpenUrl(const StringVariable* url) {
    if (url != nullptr) {
        OpenURL(url->Value());
    }
}

void UtilityObject::DeleteAllPrefs() {
    SavePrefs::DeleteAll();
    EnginePrefs::DeleteAll();
}

// OpenURL, which takes the text itself, is registered; OpenUrl, which differs only in letter case,
// is not.
void UtilityObject::Describe(TypeBuilder<UtilityObject>& type) {
    type.PACTUM_METHOD(OpenURL).PACTUM_METHOD(DeleteAllPrefs);
}
