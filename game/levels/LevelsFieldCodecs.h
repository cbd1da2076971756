#pragma once

// How content writes the value records of the level flow's fields: a bonus level entry and the
// int and bool references, as JSON objects of their parts:
//   "_bonusLevels": [{"_yarnProgram": "Opening", "_characterPrefab": "DevilView"}]
//   "_reference": {"_variable": "CurrentLevel"}        "_allowSceneActivation": {"_value": true}
// A bool reference is read in its plain mode (a constant or a variable, optionally inverted).

#include <nlohmann/json_fwd.hpp>

#include "engine/data/FieldType.h"
#include "engine/dialogue/YarnProgram.h"

#include "game/levels/BonusLevel.h"
#include "game/levels/RecordFields.h"
#include "game/variables/BoolReference.h"
#include "game/variables/IntReference.h"

template <>
struct FieldCodec<BonusLevel> {
    static constexpr const char* kDescription = "a bonus level {\"_yarnProgram\", \"_characterPrefab\"}";
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        auto& record = *static_cast<BonusLevel*>(field);
        return ReadRecordFields(value, reader, kDescription,
                                {{"_yarnProgram", &FieldTypeOf<Yarn::YarnProgram*>(), &record._yarnProgram},
                                 {"_characterPrefab", &FieldTypeOf<Prefab*>(), &record._characterPrefab}});
    }
};

template <>
struct FieldCodec<IntReference> {
    static constexpr const char* kDescription = "an int reference {\"_value\" or \"_variable\"}";
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        auto& reference = *static_cast<IntReference*>(field);
        return ReadRecordFields(value, reader, kDescription,
                                {{"_value", &FieldTypeOf<int>(), &reference._value},
                                 {"_variable", &FieldTypeOf<IntVariable*>(), &reference._variable}});
    }
};

template <>
struct FieldCodec<BoolReference> {
    static constexpr const char* kDescription = "a bool reference {\"_value\" or \"_variable\", \"_invert\"}";
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        auto& reference = *static_cast<BoolReference*>(field);
        return ReadRecordFields(value, reader, kDescription,
                                {{"_value", &FieldTypeOf<bool>(), &reference._value},
                                 {"_variable", &FieldTypeOf<BoolVariable*>(), &reference._variable},
                                 {"_invert", &FieldTypeOf<bool>(), &reference._invert}});
    }
};
