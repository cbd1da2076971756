/*
 * Runs the start-up steps in order of need: the content root and the types are set before LoadAll,
 * which reads assets from that root into those types.
 */
#include "game/GameContent.h"

#include "engine/core/Engine.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

#include "game/GameRegistration.h"
#include "game/publisher/sdk/SDKSetup.h"

void LoadGameContent(Engine& engine, const std::string& contentRoot) {
    engine.Module<Resources>().SetContentRoot(contentRoot);
    engine.Module<TypeRegistry>().Use(&RegisterGameTypes);
    AssetLoader::LoadAll(engine);
    Quindle::OrvoSDK::SDKSetup::SetupSDK();
}
