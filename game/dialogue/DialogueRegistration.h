#pragma once

class TypeRegistry;

// Registers the dialogue subsystem's types that content files name.
void RegisterDialogueTypes(TypeRegistry& registry);
