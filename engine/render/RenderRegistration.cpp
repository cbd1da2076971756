#include "engine/render/RenderRegistration.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.RegisterEnum<PrimitiveType>("PrimitiveType", {{"Cube", PrimitiveType::Cube},
                                                           {"Sphere", PrimitiveType::Sphere},
                                                           {"Capsule", PrimitiveType::Capsule},
                                                           {"Cylinder", PrimitiveType::Cylinder},
                                                           {"Plane", PrimitiveType::Plane},
                                                           {"Quad", PrimitiveType::Quad},
                                                           {"Disc", PrimitiveType::Disc}});
    registry.RegisterEnum<SpriteDrawMode>("SpriteDrawMode", {{"Simple", SpriteDrawMode::Simple},
                                                             {"Sliced", SpriteDrawMode::Sliced},
                                                             {"Tiled", SpriteDrawMode::Tiled}});
    registry.RegisterEnum<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                                 {"SolidColor", CameraClearFlags::SolidColor},
                                                                 {"Depth", CameraClearFlags::Depth},
                                                                 {"Nothing", CameraClearFlags::Nothing}});
    registry.RegisterAsset<Sprite>("Sprite")
        .Field("_imagePath", &Sprite::_imagePath)
        .Field("_flatColor", &Sprite::_flatColor)
        .Field("_size", &Sprite::_size)
        .Field("_pixelsPerUnit", &Sprite::_pixelsPerUnit)
        .Field("_border", &Sprite::_border);
    // A texture asset stands for a picture the front end supplies (a raw image's, a camera's target).
    registry.RegisterAsset<Texture>("Texture")
        .Property<int>(
            "_width", [](const Texture& texture) { return texture.width(); },
            [](Texture& texture, int width) { texture.SetSize(width, texture.height()); })
        .Property<int>(
            "_height", [](const Texture& texture) { return texture.height(); },
            [](Texture& texture, int height) { texture.SetSize(texture.width(), height); });
    registry.RegisterComponent<MeshRenderer>("MeshRenderer")
        .Field("_mesh", &MeshRenderer::_mesh)
        .Field("_color", &MeshRenderer::_color);
    registry.RegisterComponent<SpriteRenderer>("SpriteRenderer")
        .Field("_sprite", &SpriteRenderer::_sprite)
        .Field("_color", &SpriteRenderer::_color)
        .Field("_drawMode", &SpriteRenderer::_drawMode)
        .Field("_size", &SpriteRenderer::_size)
        .Field("_flipX", &SpriteRenderer::_flipX)
        .Field("_flipY", &SpriteRenderer::_flipY)
        .Field("_sortingOrder", &SpriteRenderer::_sortingOrder);
}
