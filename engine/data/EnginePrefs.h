#pragma once

#include "engine/data/PrefsFacade.h"

// The engine's own persistent preferences, separate from the game's SavePrefs: the same calls
// for int, float and string (no bool), in "engine-prefs.dat" in the data folder.
class EnginePrefs : public PrefsFacade<PrefsKind::EnginePrefs> {};
