#pragma once

// How content writes the value records of the level flow's fields: a bonus level entry as a JSON
// object of its parts (the int and bool references are read as the variables folder reads them):
//   "_bonusLevels": [{"_yarnProgram": "Opening", "_characterPrefab": "DevilView"}]
//   "_reference": {"_variable": "CurrentLevel"}        "_allowSceneActivation": {"_value": true}

#include <nlohmann/json_fwd.hpp>

#include "engine/data/FieldType.h"
#include "engine/dialogue/YarnProgram.h"

#include "game/levels/BonusLevel.h"
#include "game/levels/RecordFields.h"
#include "game/variables/ReferenceFields.h"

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
