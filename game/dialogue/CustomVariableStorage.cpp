/*
 * Stores each script variable as two saved entries, its kind and its value, and keeps no copy in
 * memory. SetValue checks the value first, then writes the kind and the value and raises the
 * event. GetValue has to read the kind first, since that decides which typed getter fits the value
 * entry.
 */
#include "game/dialogue/CustomVariableStorage.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/SavePrefs.h"
#include "engine/data/TypeBuilder.h"

using Yarn::Value;
using Yarn::ValueKind;

// Saved games hold these keys, so a changed prefix would make existing variables read as never
// written.
std::string CustomVariableStorage::TypeKey(std::string_view variableName) {
    return "YARN_VARIABLE_TYPE_" + std::string(variableName);
}

// The '$' that starts a variable's name keeps the two sorts of key apart: a variable called
// "TYPE_x" would have the type key of "x" as its value key.
std::string CustomVariableStorage::ValueKey(std::string_view variableName) {
    return "YARN_VARIABLE_" + std::string(variableName);
}

Value CustomVariableStorage::GetValue(std::string_view variableName) const {
    ValueKind kind = ValueKind::Number;
    if (!Yarn::ParseKindName(SavePrefs::GetString(TypeKey(variableName)), kind)) {
        // Set again so that the result does not depend on what a failed parse leaves in it.
        kind = ValueKind::Number;
    }
    const std::string key = ValueKey(variableName);
    switch (kind) {
        case ValueKind::Number: {
            const float number = SavePrefs::GetFloat(key, 0.0f);
            return Value::Number(std::isfinite(number) ? number : 0.0f);
        }
        case ValueKind::Bool:
            return Value::Bool(SavePrefs::GetBool(key, false));
        // All three are stored as text and come back as a String value, so a Null or Variable does
        // not keep its kind when read.
        case ValueKind::String:
        case ValueKind::Variable:
        case ValueKind::Null:
            break;
    }
    return Value::String(SavePrefs::GetString(key));
}

void CustomVariableStorage::SetValue(std::string_view variableName, const Value& value) {
    if (value.Kind() == ValueKind::Number && !std::isfinite(value.AsNumber())) {
        Log::Warning("Dialogue: " + std::string(variableName) + " cannot be set to " +
                         std::string(std::isnan(value.AsNumber()) ? "NaN" : "an infinity") +
                         " (a division by zero?); it keeps its value",
                     this);
        return;
    }
    // Both checks come before the first write, so a refused value leaves kind and value matching.
    // A text of exactly 65536 bytes is still accepted.
    if (value.Kind() != ValueKind::Number && value.Kind() != ValueKind::Bool) {
        if (const std::size_t length = value.AsString().size(); length > kMaxTextBytes) {
            Log::Warning("Dialogue: " + std::string(variableName) + " cannot hold a text of " +
                             std::to_string(length) + " bytes (at most " + std::to_string(kMaxTextBytes) +
                             "); it keeps its value",
                         this);
            return;
        }
    }
    SavePrefs::SetString(TypeKey(variableName), Yarn::KindName(value.Kind()));
    const std::string key = ValueKey(variableName);
    switch (value.Kind()) {
        case ValueKind::Number:
            SavePrefs::SetFloat(key, value.AsNumber());
            break;
        case ValueKind::Bool:
            SavePrefs::SetBool(key, value.AsBool());
            break;
        case ValueKind::String:
        case ValueKind::Variable:
        case ValueKind::Null:
            SavePrefs::SetString(key, value.AsString());
            break;
    }
    // Also raised when the new value equals the old one; the test only saves building the name
    // when nobody listens.
    if (!EventValueChanged.empty()) {
        EventValueChanged.Invoke(std::string(variableName));
    }
}

void CustomVariableStorage::Describe(TypeBuilder<CustomVariableStorage>& type) {
    (void)type;
}
