#pragma once

class TypeRegistry;

// Registers every type of the game that content files may name: each subsystem folder has its own
// <Subsystem>Registration.cpp, and this calls them all. The game, the content checker and tests
// that load content use it through TypeRegistry::Use(&RegisterGameTypes).
void RegisterGameTypes(TypeRegistry& registry);
