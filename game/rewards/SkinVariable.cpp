/*
 * Keeps the player's choice of skin in the saved preferences as a position in `_skins` and turns
 * it back into a pointer at each read. The inherited `_value` is a working copy: it is refreshed
 * from the store on enable and at the start of each SetValue. Reordering `_skins` therefore
 * changes which skin an existing save selects.
 */
#include "game/rewards/SkinVariable.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/SavePrefs.h"
#include "engine/data/TypeBuilder.h"

namespace {

std::string DisplayText(const Object* object, const char* typeName) {
    return object != nullptr ? object->Name() + " (" + typeName + ")" : std::string("null");
}

}  // namespace

void SkinVariable::Describe(TypeBuilder<SkinVariable>& type) {
    type.PACTUM_FIELD(_skins);
}

Skin* SkinVariable::Value() const {
    if (_skins.empty()) {
        return nullptr;
    }
    const int index = SavePrefs::GetInt(IndexKey(), 0);
    if (index < 0 || index >= static_cast<int>(_skins.size())) {
        // Value() can be called repeatedly, so the last bad index is remembered and the same one
        // is not logged again.
        if (_reportedBadIndex != index) {
            _reportedBadIndex = index;
            Log::Warning("SkinVariable: the saved skin index " + std::to_string(index) + " of " +
                             DisplayText(this, "SkinVariable") + " is outside its " +
                             std::to_string(_skins.size()) + " skins; the first skin is used",
                         this);
        }
        return _skins.front();
    }
    return _skins[static_cast<std::size_t>(index)];
}

void SkinVariable::SetValue(Skin* skin) {
    // The comparison below must use the saved choice, not an older copy. With an empty list this
    // is null, so choosing null returns quietly.
    _value = Value();
    if (skin == _value) {
        return;
    }
    const auto found = std::find(_skins.begin(), _skins.end(), skin);
    if (found == _skins.end()) {
        Log::Error("Skin " + DisplayText(skin, "Skin") + " not found in " + DisplayText(this, "SkinVariable"),
                   this);
        return;
    }
    // Saved before the base setter runs, so a Value() call made during it already finds the new
    // skin. The third skin is stored as 2.
    SavePrefs::SetInt(IndexKey(), static_cast<int>(found - _skins.begin()));
    Variable<Skin*>::SetValue(skin);
}

void SkinVariable::OnEnable() {
    _value = Value();
}
