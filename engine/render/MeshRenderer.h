#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/render/PrimitiveMesh.h"

// Draws one of the built-in meshes at its object's transform in a flat colour (lit by the front
// end's single light). Only stores what is drawn; drawing is the front end's job.
class MeshRenderer : public Component {
public:
    static void Describe(TypeBuilder<MeshRenderer>& type);
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType mesh, Color color = Color::kWhite) : _mesh(mesh), _color(color) {}
    MeshRenderer(const MeshRenderer&) = default;

    PrimitiveType mesh() const { return _mesh; }
    void SetMesh(PrimitiveType mesh) { _mesh = mesh; }
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }

private:
    PrimitiveType _mesh = PrimitiveType::Cube;
    Color _color = Color::kWhite;
};
