#pragma once

class TypeRegistry;

// Registers the data assets and components of the shared variables, references, collections and
// event objects with their serialized fields and the methods scene events may call.
void RegisterVariablesTypes(TypeRegistry& registry);
