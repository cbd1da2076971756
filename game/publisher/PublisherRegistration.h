#pragma once

class TypeRegistry;

// The publisher layer's types that content files may name.
void RegisterPublisherTypes(TypeRegistry& registry);
