#include "engine/data/Asset.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"

AssetDatabase::AssetDatabase(Engine& /*engine*/) {}

// Assets go in reverse creation order, so an asset made later (which may refer to earlier ones)
// goes first.
AssetDatabase::~AssetDatabase() {
    while (!_assets.empty()) {
        _assets.pop_back();
    }
}

AssetDatabase& AssetDatabase::Current() {
    return Engine::Current()->Module<AssetDatabase>();
}

Asset& AssetDatabase::Add(std::unique_ptr<Asset> asset) {
    _assets.push_back(std::move(asset));
    return *_assets.back();
}

void AssetDatabase::Enable(Asset& asset) {
    if (asset._enabled) {
        return;
    }
    asset._enabled = true;
    Guarded(&asset, [&] { asset.OnEnable(); });
}

void AssetDatabase::Disable(Asset& asset) {
    if (!asset._enabled) {
        return;
    }
    asset._enabled = false;
    Guarded(&asset, [&] { asset.OnDisable(); });
}

void AssetDatabase::EnableAll() {
    // By index: an enable step may create assets.
    for (std::size_t i = 0; i < _assets.size(); ++i) {
        Enable(*_assets[i]);
    }
}

void AssetDatabase::DisableAll() {
    for (std::size_t i = _assets.size(); i-- > 0;) {
        Disable(*_assets[i]);
    }
}
