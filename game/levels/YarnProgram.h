#pragma once

#include <string>

#include "engine/data/Asset.h"

// A dialogue program as content names it: a data asset that stands for one dialogue script
// (`_script`, a .yarn file under content/). The dialogue scene compiles and runs it; the level flow
// only passes it on.
class YarnProgram : public Asset {
public:
    // Serialized field.
    std::string _script;
};
