/*
 * Lists the mesh and colour as the component's described fields.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/data/TypeBuilder.h"

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.PACTUM_FIELD(_mesh).PACTUM_FIELD(_color);
}
