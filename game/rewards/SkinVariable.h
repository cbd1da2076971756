#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fwd.h"

#include "game/rewards/Skin.h"

// The chosen skin, saved as its index in `_skins` under "PREFS_SKIN" + the asset's name. Every read
// goes to the saved store (no saved index: the first skin); enabling the asset reads it instead of
// putting a default back. A saved index outside the list (the list was shortened) reads as the
// first skin, with one log line.
class SkinVariable final : public Variable<Skin*> {
public:
    static void Describe(TypeBuilder<SkinVariable>& type);

    // Serialized field.
    std::vector<Skin*> _skins;

    Skin* Value() const override;
    // Chooses `skin`: refused with a log line when it is not in `_skins`; nothing happens when it
    // is the chosen skin already.
    void SetValue(Skin* skin) override;

    std::string IndexKey() const { return "PREFS_SKIN" + Name(); }

protected:
    void OnEnable() override;

private:
    // The bad saved index last reported (each one is told once); none before the first, so that
    // any index, -1 included, is told.
    mutable std::optional<int> _reportedBadIndex;
};
