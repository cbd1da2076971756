#pragma once

class TypeRegistry;

// Registers the render module's types that content files name: sprites (assets), mesh and
// sprite renderers, and their enums.
void RegisterRenderTypes(TypeRegistry& registry);
