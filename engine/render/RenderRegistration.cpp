/*
 * Adds four types to the registry under the string names given here; content that names a type has
 * to use these exact spellings.
 */
#include "engine/render/RenderRegistration.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Add<Sprite>("Sprite");
    registry.Add<Texture>("Texture");
    registry.Add<MeshRenderer>("MeshRenderer");
    registry.Add<SpriteRenderer>("SpriteRenderer");
}
