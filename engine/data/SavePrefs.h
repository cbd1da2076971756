#pragma once

#include <string_view>

#include "engine/data/PrefsFacade.h"

// The game's saved values (progress, skins, dialogue variables): a persistent key-value store of
// the current engine, `SavePrefs::GetInt(key, defaultValue)`, `SetInt(key, value)` and so on for
// float, bool and string, `HasKey`, `DeleteKey`, `DeleteAll`, `Save`.
//
// A key holds one typed value; a missing key, or a key read as another type than it holds, gives
// the default; an absent string reads empty. Written to "saves.dat" in the data folder at the end
// of the frame (SavedStores), safe against crashes (SavedFile).
class SavePrefs : public PrefsFacade<PrefsKind::SavePrefs> {
public:
    static bool GetBool(std::string_view key, bool defaultValue = false) {
        return Read(defaultValue, [&](PrefsStore& store) { return store.GetBool(key, defaultValue); });
    }
    static void SetBool(std::string_view key, bool value) {
        Change([&](PrefsStore& store) { store.SetBool(key, value); });
    }
};
