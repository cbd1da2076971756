#pragma once

#include <string>
#include <utility>

#include "engine/core/Object.h"

// A data asset: a named object owned by the AssetDatabase for the whole run. It gets its own enable
// step once, when the database enables its assets at start of play.
//
// (Minimal stand-in until the asset database of the variables work lands.)
class Asset : public Object {
public:
    explicit Asset(std::string name = {}) : Object(std::move(name)) {}

protected:
    friend class AssetDatabase;
    virtual void OnEnable() {}
};
