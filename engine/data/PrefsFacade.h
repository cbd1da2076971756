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
        return Read(defaultValue, [&](PrefsStore& store) { return store.GetInt(key, defaultValue); });
    }
    static void SetInt(std::string_view key, int value) {
        Change([&](PrefsStore& store) { store.SetInt(key, value); });
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Read(defaultValue, [&](PrefsStore& store) { return store.GetFloat(key, defaultValue); });
    }
    static void SetFloat(std::string_view key, float value) {
        Change([&](PrefsStore& store) { store.SetFloat(key, value); });
    }
    // An absent string reads as `defaultValue`, empty unless given.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Read(std::string(defaultValue),
                    [&](PrefsStore& store) { return store.GetString(key, defaultValue); });
    }
    static void SetString(std::string_view key, std::string_view value) {
        Change([&](PrefsStore& store) { store.SetString(key, value); });
    }
    static bool HasKey(std::string_view key) {
        return Read(false, [&](PrefsStore& store) { return store.HasKey(key); });
    }
    static void DeleteKey(std::string_view key) {
        Change([&](PrefsStore& store) { store.DeleteKey(key); });
    }
    static void DeleteAll() {
        Change([](PrefsStore& store) { store.DeleteAll(); });
    }
    // Writes now instead of at the end of the frame; true when nothing is left unwritten.
    static bool Save() {
        return Read(false, [](PrefsStore& store) { return store.Flush(); });
    }

protected:
    template <class T, class Op>
    static T Read(T fallback, Op op) {
        PrefsStore* store = CurrentPrefsStore(kKind);
        return store != nullptr ? op(*store) : fallback;
    }
    template <class Op>
    static void Change(Op op) {
        if (PrefsStore* store = CurrentPrefsStore(kKind)) {
            op(*store);
        }
    }
};
