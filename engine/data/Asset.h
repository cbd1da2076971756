#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"

class Engine;

// A data asset: a named object owned by the engine's AssetDatabase that lives for the whole run
// and is shared by every scene that names it (variables, collections, event objects, skins...).
// Refer to one by pointer or by Handle.
//
// The database runs the asset's own enable step when it loads it at start of play
// (AssetDatabase::EnableAll), and its disable step when asked to (DisableAll). Assets do not
// take part in the frame.
class Asset : public Object {
public:
    explicit Asset(std::string name = {}) : Object(std::move(name)) {}
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    bool IsEnabled() const { return _enabled; }

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    friend class AssetDatabase;
    bool _enabled = false;
};

// The in-memory asset database of one engine (`engine.Module<AssetDatabase>()`): owns every data
// asset, finds them by type and name, and enables them at start of play. The data loader fills it
// from content files; tests create assets directly.
class AssetDatabase : public EngineModule {
public:
    explicit AssetDatabase(Engine& engine);
    ~AssetDatabase() override;
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The current engine's database.
    static AssetDatabase& Current();

    // Makes an asset of type T named `name`; it is not enabled until Enable or EnableAll.
    template <class T, class... Args>
    T& Create(std::string name, Args&&... args) {
        static_assert(std::is_base_of_v<Asset, T>, "AssetDatabase::Create needs an Asset type");
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        asset->SetName(std::move(name));
        T& added = *asset;
        Add(std::move(asset));
        return added;
    }
    // Takes an asset made elsewhere (a factory of the data registry).
    Asset& Add(std::unique_ptr<Asset> asset);

    // The first asset (in creation order) of type T, or derived from it, with that name; or null.
    template <class T>
    T* Find(std::string_view name) const {
        for (const auto& asset : _assets) {
            if (asset->Name() == name) {
                if (auto* typed = dynamic_cast<T*>(asset.get())) {
                    return typed;
                }
            }
        }
        return nullptr;
    }

    // Runs the enable step of an asset that is not enabled yet (nothing otherwise).
    void Enable(Asset& asset);
    void Disable(Asset& asset);
    // Enables every asset not yet enabled, in creation order; an asset made by an enable step is
    // enabled in the same call.
    void EnableAll();
    // Disables every enabled asset, in reverse creation order.
    void DisableAll();

    const std::vector<std::unique_ptr<Asset>>& assets() const { return _assets; }

private:
    std::vector<std::unique_ptr<Asset>> _assets;
};
