#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/PrefsStore.h"

enum class PrefsKind : std::uint8_t { SavePrefs, EnginePrefs };

// The store of that kind in the current engine's SavedStores, or null (with an error line) when
// no engine is alive.
PrefsStore* CurrentPrefsStore(PrefsKind kind);

// The static calls SavePrefs and EnginePrefs share: each goes to the current engine's store.
// With no engine alive, reads give the default and writes are dropped.
template <PrefsKind kKind>
class PrefsFacade {
public:
    static int GetInt(std::string_view key, int defaultValue = 0) {
        PrefsStore* store = CurrentPrefsStore(kKind);
        return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
    }
    static void SetInt(std::string_view key, int value) {
        if (PrefsStore* store = CurrentPrefsStore(kKind)) {
            store->SetInt(key, value);
        }
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        PrefsStore* store = CurrentPrefsStore(kKind);
        return store != nullptr ? store->GetFloat(key, defaultValue) : defaultValue;
    }
    static void SetFloat(std::string_view key, float value) {
        if (PrefsStore* store = CurrentPrefsStore(kKind)) {
            store->SetFloat(key, value);
        }
    }
    // An absent string reads as `defaultValue`, empty unless given.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        PrefsStore* store = CurrentPrefsStore(kKind);
        return store != nullptr ? store->GetString(key, defaultValue) : std::string(defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) {
        if (PrefsStore* store = CurrentPrefsStore(kKind)) {
            store->SetString(key, value);
        }
    }
    static bool HasKey(std::string_view key) {
        PrefsStore* store = CurrentPrefsStore(kKind);
        return store != nullptr && store->HasKey(key);
    }
    static void DeleteKey(std::string_view key) {
        if (PrefsStore* store = CurrentPrefsStore(kKind)) {
            store->DeleteKey(key);
        }
    }
    static void DeleteAll() {
        if (PrefsStore* store = CurrentPrefsStore(kKind)) {
            store->DeleteAll();
        }
    }
    // Writes now instead of at the end of the frame; true when nothing is left unwritten.
    static bool Save() {
        PrefsStore* store = CurrentPrefsStore(kKind);
        return store != nullptr && store->Flush();
    }
};
