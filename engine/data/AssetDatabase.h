/*
 * Owns data assets in creation order, looks them up by name and runs their enable steps in that
 * same order. _enabled marks how far down the list earlier EnableAll calls got.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/data/Asset.h"

class Engine;

// The engine's data assets, by name. (Minimal stand-in until the variables work lands.)
class AssetDatabase final : public EngineModule {
public:
    explicit AssetDatabase(Engine& /*engine*/) {}

    template <class T>
    T& Create(std::string name) {
        auto asset = std::make_unique<T>();
        asset->SetName(std::move(name));
        T& created = *asset;
        _assets.push_back(std::move(asset));
        return created;
    }

    template <class T>
    T* Find(std::string_view name) const {
        for (const auto& asset : _assets) {
            if (asset->Name() == name) {
                // The first asset with the name decides: if it is not a T the result is null, and
                // later assets are not tried.
                return dynamic_cast<T*>(asset.get());
            }
        }
        return nullptr;
    }

    void EnableAll() {
        // The size is read again on each pass, so assets created by an enable step are enabled in
        // this call too.
        for (std::size_t i = _enabled; i < _assets.size(); ++i) {
            _assets[i]->OnEnable();
        }
        _enabled = _assets.size();
    }

private:
    std::vector<std::unique_ptr<Asset>> _assets;
    std::size_t _enabled = 0;
};
