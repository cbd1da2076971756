#pragma once

class TypeRegistry;

// Registers the audio module's types that content files name: clips (assets), sources and
// listeners, and the mixer group enum.
void RegisterAudioTypes(TypeRegistry& registry);
