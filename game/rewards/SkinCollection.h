#pragma once

#include "game/rewards/Skin.h"
#include "game/variables/Collection.h"

// A run-time set of skins (the ones a shop page shows).
class SkinCollection final : public Collection<Skin*> {};
